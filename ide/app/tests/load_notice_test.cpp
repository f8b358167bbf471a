// The notice of what loading changed in a file.
#include <gtest/gtest.h>

#include "ide/app/load_notice.h"

namespace kovar {
namespace {

// Feeds LoadNotice sets of loading changes and compares the whole notice, so wording, order and
// separators all count. Lines are parted by "\r", and the path "/src/big.pas" is shortened to
// "big.pas". Without changes the notice is empty, with neither head nor tail.
TEST(LoadNotice, NamesTheFileAndEveryChange)
{
    struct Case {
        const char *name;
        // Filled in order with the numbers of the split lines, the count of trimmed lines and the
        // mixed line ends flag. Six split lines, 1 to 5 and 9, show the first five and then "...".
        editor::LoadChanges changes;
        std::string lineEnd;
        std::string notice;
    };
    const std::string head = "File big.pas was changed on loading:";
    const std::string tail = "\rSaving writes it this way.";
    // clang-format off
    const Case cases[] = {
        {"nothing", {}, "\r\n", ""},
        {"one line split", {{12}, 0, false}, "\r\n",
         head + "\r- line 12 split: longer than 32767 characters" + tail},
        {"many lines split", {{1, 2, 3, 4, 5, 9}, 0, false}, "\r\n",
         head + "\r- lines 1, 2, 3, 4, 5, ... split: longer than 32767 characters" + tail},
        {"one line trimmed", {{}, 1, false}, "\n",
         head + "\r- trailing blanks removed from 1 line" + tail},
        {"all at once", {{7}, 3, true}, "\n",
         head + "\r- line 7 split: longer than 32767 characters" +
             "\r- trailing blanks removed from 3 lines" +
             "\r- mixed line ends: every line ends with LF" + tail},
        {"mixed, CR LF first", {{}, 0, true}, "\r\n",
         head + "\r- mixed line ends: every line ends with CR LF" + tail},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadNotice("/src/big.pas", c.changes, c.lineEnd, 32767), c.notice);
    }
}

} // namespace
} // namespace kovar
