/*
 * Turns line and paragraph numbers into text: the line functions share one lookup that throws for
 * a missing line, while the paragraph function checks its own.
 */
#include "editor/model/line_access.h"

#include "editor/model/text_columns.h"

namespace editor {
namespace {

// The returned view owns no characters, so callers copy or measure it at once.
std::string_view lineChars(const TParaList &list, int line)
{
    const auto ref = list.GetLine(line);
    if (!ref)
        throw EInvalidLineOrPara();
    return ref->text;
}

} // namespace

std::string LineText(const TParaList &list, int line) { return std::string(lineChars(list, line)); }

int LineLength(const TParaList &list, int line)
{
    return static_cast<int>(lineChars(list, line).size());
}

std::string ExpandedLineText(const TParaList &list, int line)
{
    return expandTabs(lineChars(list, line), list.TabSize());
}

std::string ParaText(const TParaList &list, int para)
{
    const TParaNode *node = list.GetPara(para);
    if (!node)
        throw EInvalidLineOrPara();
    return std::string(node->Text());
}

} // namespace editor
