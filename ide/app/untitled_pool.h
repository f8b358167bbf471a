// The numbers of the untitled texts "NONAME1" ... "NONAME255", kept in the main window's
// 256-bit set: a new text takes the smallest free number, a closed one gives it back.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace kovar {

inline constexpr std::string_view untitledPrefix = "NONAME";
inline constexpr int maxUntitled = 255;

class UntitledPool {
public:
    explicit UntitledPool(std::bitset<256> &numbers) : m_numbers(numbers) {}

    // The smallest number 1..255 not in use, now marked used; none when all are in use (a
    // second "NONAME1" would give two windows one name, and closing either would free it).
    std::optional<int> Take();
    void Release(int number); // numbers outside 0..255 are ignored
    bool InUse(int number) const;

private:
    std::bitset<256> &m_numbers;
};

// "NONAME" followed by the number.
std::string UntitledName(int number);

// The number of a caption or file name "NONAME<n>" (directory ignored) with n a whole number
// 0..255; none for any other name.
std::optional<int> UntitledNumberOf(std::string_view name);

// True when the name (without directory) begins with "NONAME".
bool IsUntitledName(std::string_view name);

} // namespace kovar
