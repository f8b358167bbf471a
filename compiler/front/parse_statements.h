// The statement parser: the bodies of the main block and of the routines. Every statement is
// turned at once into emitter calls; control flow uses generated labels ("$_L" and a counter),
// forward jumps need no patching because the label is placed later in the text.
//
//   statements = { statement ";" | label ":" }        (the ";" follows the statement at once)
//   statement  = ifStatement | caseStatement | whileStatement | repeatStatement
//              | loopStatement | forStatement | "BREAK" | "EXITLOOP" | returnStatement
//              | "LABEL" ":" ident | "GOTO" ident | asmBlock | builtinProcedure
//              | assignment | call
//
// A sequence ends at ELSE, ELSIF or an END word (END, ENDIF, ENDFOR, ENDCASE, ENDWHILE,
// ENDLOOP, UNTIL), which stays in Word and Token for the caller; a CASE branch also ends at "|".
#pragma once

namespace lumex {

class CompileSession;

// Which loop encloses a statement sequence (BREAK and EXITLOOP read it). A loop is known by
// its keyword's number; None stands outside every loop (and inside CASE branches).
enum class LoopMark : int {
    None = 111,
    While = 101,
    Repeat = 103,
    Loop = 110,
    For = 115,
};

// Whether the sequence is a branch (or the ELSE part) of a CASE, which also ends at "|".
enum class BranchMark { None, CaseBranch };

// How a statement sequence ended.
enum class SequenceEnd { EndWord, Else, Elsif, Bar };

// A BEGIN where a statement belongs (a Pascal block) is reported and passed over. Its END:
// in the sequences of IF, WHILE, FOR and LOOP it stands for their ENDIF, ENDWHILE, ENDFOR or
// ENDLOOP and ends the sequence (EndsSequence); in bodies, CASE branches and REPEAT it closes
// the block and the sequence goes on (ClosesBlock).
enum class PascalEnd { ClosesBlock, EndsSequence };

// Compiles statements until ELSE, ELSIF or an END word is read, or in a CASE branch until the
// "|" after a statement (taken). loop is the enclosing loop (None inside CASE branches and in
// a routine's body).
SequenceEnd StatementSequence(CompileSession &s, BranchMark branch, LoopMark loop,
                              PascalEnd pascalEnd = PascalEnd::ClosesBlock);

// The statements of the main block (context Block::Main) up to its END.
void MainBlockStatements(CompileSession &s);

// --- Shared by the statement files ---
// ASM block after its keyword (Ch after "ASM").
void AsmBlock(CompileSession &s);
// A built-in procedure statement; the word just read is the procedure's name.
void BuiltinProcedure(CompileSession &s);

} // namespace lumex
