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

// Loop marks: which loop encloses a statement sequence (BREAK and EXITLOOP read it).
constexpr int LoopNone = 111;
constexpr int LoopFor = 115;
constexpr int LoopWhile = 101;
constexpr int LoopRepeat = 103;
constexpr int LoopLoop = 110;
// Branch mark of the branches and the ELSE part of a CASE: they end at "|".
constexpr int BranchCase = 98;

// Block contexts of routine bodies (the session's BlockContext).
constexpr int BlockProcedure = 108;
constexpr int BlockFunction = 109;

// How a statement sequence ended.
enum class SequenceEnd { EndWord, Else, Elsif, Bar };

// A BEGIN where a statement belongs (a Pascal block) is reported and passed over. Its END:
// in the sequences of IF, WHILE, FOR and LOOP it stands for their ENDIF, ENDWHILE, ENDFOR or
// ENDLOOP and ends the sequence (EndsSequence); in bodies, CASE branches and REPEAT it closes
// the block and the sequence goes on (ClosesBlock).
enum class PascalEnd { ClosesBlock, EndsSequence };

// Compiles statements until ELSE (100), ELSIF (107) or an END word (105) is read, or with
// BranchMark 98 until the "|" after a statement (taken). LoopMark is the enclosing loop's mark
// (0 inside CASE branches; a routine's own section token in its body).
SequenceEnd StatementSequence(CompileSession& s, int BranchMark, int LoopMark,
                              PascalEnd pascalEnd = PascalEnd::ClosesBlock);

// The statements of the main block (context 111) up to its END.
void MainBlockStatements(CompileSession& s);

// Marker records of the debug data the statements write.
constexpr int MarkerSourceLine = 126;
constexpr int MarkerStatement = 134;

// --- Shared by the statement files ---
// ASM block after its keyword (Ch after "ASM").
void AsmBlock(CompileSession& s);
// A built-in procedure statement; the word just read is the procedure's name.
void BuiltinProcedure(CompileSession& s);

} // namespace lumex
