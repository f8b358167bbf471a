// Reading lines and paragraphs by number for the control's callers (printing, the IDE):
// copies of a display line, of a display line with its tabs expanded, of a paragraph. A
// number outside the text raises EInvalidLineOrPara.
#pragma once

#include <stdexcept>
#include <string>

#include "editor/model/para_list.h"

namespace editor {

class EInvalidLineOrPara : public std::out_of_range {
public:
    EInvalidLineOrPara() : std::out_of_range("Invalid line or paragraph number") {}
};

std::string LineText(const TParaList &list, int line);
int LineLength(const TParaList &list, int line);
std::string ExpandedLineText(const TParaList &list, int line); // tabs at TabSize stops
std::string ParaText(const TParaList &list, int para);

} // namespace editor
