// Helpers for paragraph-list tests: building a list from text, reading it back, and checking
// its incremental state against a full recomputation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/para_list.h"
#include "editor/model/text_columns.h"

namespace editor::test {

inline std::vector<std::string> paragraphs(const TParaList &list)
{
    std::vector<std::string> texts;
    for (int p = 1; p <= list.ParaCount(); ++p)
        texts.emplace_back(list.GetPara(p)->Text());
    return texts;
}

// Fills a new list with the paragraphs (as loading does: the empty last one goes).
inline void load(TParaList &list, const std::vector<std::string> &texts)
{
    for (const std::string &text : texts)
        list.AppendLine(text, false);
    if (!texts.empty()) {
        int para = list.ParaCount() - 1;
        list.JoinParas(nullptr, para, list.ParaLength(para) + 1);
        list.UndoBuffer().Clear();
        list.SetModified(false);
    }
}

struct DisplayLine {
    int para;
    int offset;
    std::string text;
    friend bool operator==(const DisplayLine &, const DisplayLine &) = default;
};

inline std::vector<DisplayLine> displayLines(const TParaList &list)
{
    std::vector<DisplayLine> lines;
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const TParaNode &node = *list.GetPara(p);
        for (int i = 0; i < node.LineCount(); ++i)
            lines.push_back({p, node.LineStart(i), std::string(node.LineText(i))});
    }
    return lines;
}

// Counts, line starts and display-line lookups equal what a full recomputation gives.
inline void expectConsistent(const TParaList &list)
{
    ASSERT_GE(list.ParaCount(), 1);
    const int wrap = list.WordWrap() ? list.WrapColumn() : 0;
    std::int64_t chars = 0;
    int lines = 0;
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const TParaNode &node = *list.GetPara(p);
        ASSERT_EQ(node.LineStarts(), wrapParagraph(node.Text(), wrap, list.TabSize()))
            << "paragraph " << p << " '" << node.Text() << "'";
        chars += node.TextLen() + 2;
        lines += node.LineCount();
    }
    ASSERT_EQ(list.CharCount(), chars - 2);
    ASSERT_EQ(list.LineCount(), lines);
    const std::vector<DisplayLine> all = displayLines(list);
    // Jumping about, so that lookups start from every kind of cached place.
    for (int k = 0; k < lines; ++k) {
        const int line = static_cast<int>((static_cast<long long>(k) * 7919) % lines) + 1;
        const DisplayLine &expected = all[line - 1];
        const ParaOffset place = list.LineToPara(line);
        ASSERT_EQ(place.para, expected.para) << "line " << line;
        ASSERT_EQ(place.offset, expected.offset) << "line " << line;
        const auto ref = list.GetLine(line);
        ASSERT_TRUE(ref.has_value());
        ASSERT_EQ(ref->text, expected.text);
        const LineColumn back = list.ParaPosToLine(expected.para, expected.offset + 1);
        ASSERT_EQ(back.line, line);
        ASSERT_EQ(back.column, 1);
    }
}

// Every display line that differs between before and after lies in the reported range.
inline void expectChangesCovered(const std::vector<DisplayLine> &before, const TParaList &list)
{
    const std::vector<DisplayLine> after = displayLines(list);
    const int first = list.FirstChangedLine();
    const int last = list.LastChangedLine();
    if (before.size() != after.size()) {
        ASSERT_EQ(last, toTextEnd) << "line count changed";
    }
    const auto dump = [&] {
        std::string out = "reported " + std::to_string(first) + ".." + std::to_string(last);
        for (const auto *lines : {&before, &after}) {
            out += "\n--";
            for (const DisplayLine &line : *lines)
                out += "\n" + std::to_string(line.para) + ":" + std::to_string(line.offset) + " '" +
                       line.text + "'";
        }
        return out;
    };
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int line = static_cast<int>(i) + 1;
        // What a row shows; a line that only moved inside its paragraph looks the same.
        if (before[i].para != after[i].para || before[i].text != after[i].text) {
            ASSERT_NE(first, 0) << "line " << line << " changed unreported\n" << dump();
            ASSERT_GE(line, first) << "line " << line << "\n" << dump();
            ASSERT_LE(line, last) << "line " << line << "\n" << dump();
        }
    }
}

} // namespace editor::test
