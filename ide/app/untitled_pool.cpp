/*
 * Hands out numbers for untitled texts, takes them back, and converts between a number and the
 * file name built from it.
 */
#include "ide/app/untitled_pool.h"

#include "platform/file_names.h"

namespace kovar {

// The lowest free number wins: with 1 and 3 taken it gives 2. When all are taken the result is
// empty.
std::optional<int> UntitledPool::Take()
{
    for (int n = 1; n <= maxUntitled; ++n) {
        if (!m_numbers.test(static_cast<std::size_t>(n))) {
            m_numbers.set(static_cast<std::size_t>(n));
            return n;
        }
    }
    return std::nullopt;
}

void UntitledPool::Release(int number)
{
    if (number >= 0 && number <= maxUntitled)
        m_numbers.reset(static_cast<std::size_t>(number));
}

bool UntitledPool::InUse(int number) const
{
    return number >= 0 && number <= maxUntitled && m_numbers.test(static_cast<std::size_t>(number));
}

std::string UntitledName(int number)
{
    return std::string(untitledPrefix) + std::to_string(number);
}

std::optional<int> UntitledNumberOf(std::string_view name)
{
    const std::string base = kit::extractFileName(name);
    std::string_view digits(base);
    if (digits.substr(0, untitledPrefix.size()) != untitledPrefix)
        return std::nullopt;
    digits.remove_prefix(untitledPrefix.size());
    // At most three digits keep the sum below 1000, so it cannot overflow; leading zeros pass, and
    // "007" gives 7.
    if (digits.empty() || digits.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > maxUntitled)
        return std::nullopt;
    return value;
}

// Tests the prefix alone, so it also accepts names for which UntitledNumberOf gives no number,
// such as the bare prefix.
bool IsUntitledName(std::string_view name)
{
    const std::string base = kit::extractFileName(name);
    return std::string_view(base).substr(0, untitledPrefix.size()) == untitledPrefix;
}

} // namespace kovar
