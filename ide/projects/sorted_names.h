// The order of the administration dialogs' name lists (set-ups, projects, languages): without
// regard to case, names that differ only in case in a fixed order.
#pragma once

#include <string>
#include <vector>

namespace kovar {

bool NameLess(const std::string &a, const std::string &b);
// Inserts the name at its place in a list kept in that order.
void InsertSortedName(std::vector<std::string> &list, const std::string &name);

} // namespace kovar
