// What a paragraph list tells the views that show it.
// After each change (and after its marks moved) the list calls one of these for every view in
// its ring, starting with the view after the one that made the change; isOrigin is true for
// that one. Inside a compound operation (split, join) the views hear once, at its end.
// Paragraphs and positions are 1-based, as everywhere in the list.
#pragma once

namespace editor {

class ParaListObserver {
public:
    virtual ~ParaListObserver() = default;

    // count characters were inserted at (para, pos).
    virtual void AdjustForInsert(int para, int pos, int count, bool isOrigin) = 0;
    // count characters were deleted at (para, pos).
    virtual void AdjustForDelete(int para, int pos, int count, bool isOrigin) = 0;
    // para was broken at pos; the new paragraph para+1 starts with indent added characters.
    // A paragraph inserted before paragraph P is reported as a split of P at position 1.
    virtual void AdjustForSplit(int para, int pos, int indent, bool isOrigin) = 0;
    // para+1 was appended to para at pos.
    virtual void AdjustForJoin(int para, int pos, bool isOrigin) = 0;
    // para was removed; later paragraphs moved up by one.
    virtual void AdjustForParaDelete(int para, bool isOrigin) = 0;
    // Every paragraph was wrapped again (wrap column, tab size or word wrap changed): display
    // lines must be recomputed from paragraph positions.
    virtual void TextRewrapped() {}
    // The whole text was replaced (a file read again, or that undone): places are kept only
    // as far as they still lie inside the text.
    virtual void TextReplaced(bool isOrigin) { (void)isOrigin; }
};

} // namespace editor
