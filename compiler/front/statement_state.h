// The statement parser's run state: the loop exit labels, the routine being compiled and the
// nesting of statement sequences. One object per compile, a member of the session; the
// statement parser itself is parse_statements.h.
#pragma once

#include "compiler/core/type_code.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lumex {

struct StatementState {
    static constexpr std::size_t MaxLoopNesting = 32;
    // Statement sequences inside each other (IF, CASE and loop bodies); deeper nesting ends
    // the run with an error line instead of exhausting the parser's own stack.
    static constexpr int MaxSequenceNesting = 255;
    int SequenceDepth = 0;

    // The label behind each open FOR, WHILE, REPEAT and LOOP, innermost last; BREAK and
    // EXITLOOP jump to the last one. Nesting beyond MaxLoopNesting is refused with an error.
    std::vector<std::string> ExitLabels;
    std::string CurrentRoutine; // the routine whose body is compiled; empty in the main block
    // The current function's result type (RETURN checks it).
    TypeCode ResultType = TypeCode::None;
    // A statement sequence has begun. Before the first one (in the declarations ahead of
    // every routine body) an expression may not call a function.
    bool StatementsBegun = false;
    // The sequence just ended ended at the END of a Pascal block ("IF c THEN BEGIN ... END;",
    // see PascalEnd): that END stands for the statement's own end word.
    bool EndClosesBegin = false;
};

} // namespace lumex
