// Bookmarks and error marks: ten of each, each a place in the text.
#pragma once

#include <array>
#include <cstdint>

namespace editor {

constexpr int markCount = 10;

// A mark at a paragraph and a 1-based character position; paragraph 0 or position 0 means
// the mark is not set.
struct MarkPlace {
    std::int32_t para = 0;
    std::int32_t pos = 0;
    bool isSet() const { return para != 0 && pos != 0; }
    friend bool operator==(const MarkPlace &, const MarkPlace &) = default;
};

// Every mark of a text: bookmarks 0-9, then error marks 0-9. Undo keeps copies of it.
struct MarkSet {
    std::array<MarkPlace, markCount> bookmarks{};
    std::array<MarkPlace, markCount> errorMarks{};
    friend bool operator==(const MarkSet &, const MarkSet &) = default;

    template <typename Visit>
    void forEach(Visit visit)
    {
        for (MarkPlace &mark : bookmarks)
            visit(mark);
        for (MarkPlace &mark : errorMarks)
            visit(mark);
    }
};

} // namespace editor
