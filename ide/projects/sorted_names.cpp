// The order of the name lists (see sorted_names.h).
#include "ide/projects/sorted_names.h"

#include <algorithm>

#include "platform/ascii_text.h"

namespace kovar {

bool NameLess(const std::string &a, const std::string &b)
{
    const std::string ua = kit::upperAscii(a), ub = kit::upperAscii(b);
    return ua != ub ? ua < ub : a < b;
}

void InsertSortedName(std::vector<std::string> &list, const std::string &name)
{
    list.insert(std::upper_bound(list.begin(), list.end(), name, NameLess), name);
}

} // namespace kovar
