// Internal to the editor control: its model, which tells the control of every change of the
// shared text (from this control or another pane on the same text).
#pragma once

#include <QColor>

#include "editor/widgets/editor_view.h"

namespace editor {

class TTextFileEditorView::ViewModel : public TTextFileEditor {
public:
    explicit ViewModel(TTextFileEditorView &view) : m_view(view) {}

    void AdjustForInsert(int para, int pos, int count, bool isOrigin) override
    {
        TTextFileEditor::AdjustForInsert(para, pos, count, isOrigin);
        m_view.textChanged();
    }
    void AdjustForDelete(int para, int pos, int count, bool isOrigin) override
    {
        TTextFileEditor::AdjustForDelete(para, pos, count, isOrigin);
        m_view.textChanged();
    }
    void AdjustForSplit(int para, int pos, int indent, bool isOrigin) override
    {
        TTextFileEditor::AdjustForSplit(para, pos, indent, isOrigin);
        m_view.textChanged();
    }
    void AdjustForJoin(int para, int pos, bool isOrigin) override
    {
        TTextFileEditor::AdjustForJoin(para, pos, isOrigin);
        m_view.textChanged();
    }
    void AdjustForParaDelete(int para, bool isOrigin) override
    {
        TTextFileEditor::AdjustForParaDelete(para, isOrigin);
        m_view.textChanged();
    }
    void TextRewrapped() override
    {
        TTextFileEditor::TextRewrapped();
        m_view.textChanged();
    }
    void TextReplaced(bool isOrigin) override
    {
        TTextFileEditor::TextReplaced(isOrigin);
        m_view.textChanged();
    }

    TTextFileEditorView &View() { return m_view; }

private:
    TTextFileEditorView &m_view;
};

// A colour value 0x00BBGGRR as Qt's colour.
inline QColor toQColor(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace editor
