// History list upkeep.
#include "ide/projects/project_history.h"

#include <algorithm>

namespace kovar {

// Each call erases all copies of the key before inserting it in front, so reloading an entry never
// lengthens the list; the second function copies the head and leaves its input unchanged.
void PutInHistory(std::vector<std::string> &history, const std::string &key)
{
    history.erase(std::remove(history.begin(), history.end(), key), history.end());
    history.insert(history.begin(), key);
    if (history.size() > std::size_t(historyEntries))
        history.resize(historyEntries);
}

std::vector<std::string> HistoryHead(const std::vector<std::string> &history)
{
    const std::size_t n = std::min(history.size(), std::size_t(historyEntries));
    return {history.begin(), history.begin() + std::ptrdiff_t(n)};
}

} // namespace kovar
