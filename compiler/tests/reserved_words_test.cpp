// Reserved-word lookups: exact upper-case matches, the shared END token, and which names
// may not be declared.
#include "compiler/front/reserved_words.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

// One word with its expected number in each of the five tables; 0 means that the word is not in
// that table. A word may be in several: PROCEDURE is 108, 13 and 54.
struct TokenCase {
    const char *word;
    int statement, type, function, procedure, op;
};

// clang-format off
constexpr TokenCase tokenCases[] = {
    {"IF", 97, 0, 0, 0, 0},          {"ENDLOOP", 105, 0, 0, 0, 0},
    {"UNTIL", 105, 0, 0, 0, 0},      {"IMPLEMENTATION", 121, 0, 0, 0, 0},
    {"PROCEDURE", 108, 13, 54, 0, 0}, {"BYTE", 0, 5, 45, 0, 0},
    {"POINTER", 0, 33, 65, 0, 0},    {"BYTETOSTR", 0, 0, 61, 0, 0},
    {"WATCHDOG", 0, 0, 0, 76, 0},    {"READ", 0, 0, 0, 77, 0},
    {"IN", 0, 0, 0, 0, 90},          {"ROR", 0, 0, 0, 0, 89},
    {"end", 0, 0, 0, 0, 0},          {"", 0, 0, 0, 0, 0},
    {"LO", 0, 0, 51, 0, 0},          {"DO", 0, 0, 0, 0, 0},
};
// clang-format on

TEST(ReservedWords, TokensPerTable)
{
    // ENDLOOP and UNTIL share statement token 105, so a token does not lead back to a single word.
    // The lower-case "end" gives 0 everywhere because no lookup folds case.
    for (const TokenCase &c : tokenCases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(static_cast<int>(StatementToken(c.word)), c.statement);
        EXPECT_EQ(typeNumber(TypeToken(c.word)), c.type);
        EXPECT_EQ(static_cast<int>(FunctionToken(c.word)), c.function);
        EXPECT_EQ(static_cast<int>(ProcedureToken(c.word)), c.procedure);
        EXPECT_EQ(static_cast<int>(OperatorToken(c.word)), c.op);
        // The yes/no queries must agree with the tables: true exactly where the token is not 0.
        EXPECT_EQ(IsFunctionWord(c.word), c.function != 0);
        EXPECT_EQ(IsProcedureWord(c.word), c.procedure != 0);
    }
}

// Names of built-in functions and procedures are not reserved, so a program may declare its own LO
// or INC.
TEST(ReservedWords, ReservedNamesAreKeywordsTypesAndOperators)
{
    EXPECT_TRUE(IsReservedName("END"));
    EXPECT_TRUE(IsReservedName("STRING"));
    EXPECT_TRUE(IsReservedName("XOR"));
    EXPECT_FALSE(IsReservedName("LO"));  // built-in function
    EXPECT_FALSE(IsReservedName("INC")); // built-in procedure
    EXPECT_FALSE(IsReservedName("COUNT"));
}

} // namespace
} // namespace lumex
