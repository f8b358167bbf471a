// The history of loaded projects: keys "set-up|project", most recent first, at most ten.
#pragma once

#include <string>
#include <vector>

namespace kovar {

inline constexpr int historyEntries = 10;

// Moves the key to the front (adding it when new) and drops entries beyond the tenth.
void PutInHistory(std::vector<std::string> &history, const std::string &key);

// The first ten entries (what the settings file and the History submenu hold).
std::vector<std::string> HistoryHead(const std::vector<std::string> &history);

} // namespace kovar
