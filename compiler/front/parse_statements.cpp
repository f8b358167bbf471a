// The statement sequence and the control-flow statements: IF, CASE, WHILE, REPEAT, LOOP, FOR,
// BREAK, EXITLOOP, RETURN, LABEL and GOTO. Each reads from the word after its keyword and leaves
// Ch on the ";" that ends it. Values that a statement keeps on the expression stack while its
// body runs (the FOR end value, the CASE selector) are counted in the parser's StackDepth, so
// that the routine's parameter below them is still found.
#include "compiler/front/parse_statements.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/emit/case_emitters.h"
#include "compiler/emit/counter_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/routine_frame.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_assignment.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/program_header.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

#include <utility>

namespace lumex {

namespace {

AsmWriter &out(CompileSession &s) { return s.Asm; }
StatementState &st(CompileSession &s) { return s.Statements; }

void marker(CompileSession &s, DebugKind kind) { s.AppendMarker(kind); }

void placeLabel(CompileSession &s, const std::string &label) { out(s).EmitLabel(label, false); }

void popNone(CompileSession &s)
{
    EmitPopNone(Emitter(s));
    StackMoved(s, -1);
}

// The one source label a statement sequence may declare, and the GOTOs that name it.
struct SourceLabel {
    std::string name;     // the declared name, empty when none
    std::string asmLabel; // "$G" + counter + "_" + name
    bool placed = false;
    bool jumpedTo = false; // a GOTO names it
};

// At the end of a sequence: a label that a GOTO names must have been placed.
void finishLabels(CompileSession &s, const SourceLabel &label)
{
    if (label.jumpedTo && !label.placed)
        s.Error(Msg::LabelNotFound, label.name);
}

// A loop's exit label onto the stack that BREAK and EXITLOOP use.
void pushExit(CompileSession &s, const std::string &exit)
{
    if (st(s).ExitLabels.size() == StatementState::MaxLoopNesting)
        s.Error(Msg::TooManyNestedLoops, StatementState::MaxLoopNesting);
    st(s).ExitLabels.push_back(exit);
}

void popExit(CompileSession &s)
{
    if (!st(s).ExitLabels.empty())
        st(s).ExitLabels.pop_back();
}

// A condition: an expression that must be boolean; its value is in W.
void condition(CompileSession &s, Msg what)
{
    const TypeCode t = Expression(s, TypeCode::Boolean);
    if (t != TypeCode::Boolean)
        s.Error(what);
}

// After a statement the ";" must follow at once; anything else ends the run.
void requireSemicolon(CompileSession &s)
{
    if (Ch(s) == ';') {
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        return;
    }
    s.scanner.ExpectChar(';');
    s.FatalError(Msg::MissingSemicolonFatal);
}

// The end word of a compound statement. The END of a Pascal block that the sequence passed
// over stands for it: the block's BEGIN has been reported already.
void expectEndWord(CompileSession &s, const char *word)
{
    if (std::exchange(st(s).EndClosesBegin, false))
        return;
    ExpectWord(s, word);
}

// "IF c THEN BEGIN ... END ELSE ...": after the END of a Pascal block an ELSE or ELSIF goes on
// with the IF; any other word is left to be read again.
SequenceEnd afterPascalBlock(CompileSession &s, SequenceEnd e)
{
    if (e != SequenceEnd::EndWord || !st(s).EndClosesBegin)
        return e;
    s.scanner.SkipNewLines();
    if (!IsLetter(Ch(s)))
        return e;
    const SourcePos start = s.reader.SavePos();
    ReadKeyword(s);
    if (s.Parser.Token == Tok::Else || s.Parser.Token == Tok::Elsif) {
        st(s).EndClosesBegin = false;
        return s.Parser.Token == Tok::Else ? SequenceEnd::Else : SequenceEnd::Elsif;
    }
    s.reader.SetSourcePos(start);
    s.scanner.Word = "END";
    s.Parser.Token = Tok::End;
    return e;
}

// ifStatement = "IF" expression "THEN" statements { "ELSIF" expression "THEN" statements }
//               [ "ELSE" statements ] "ENDIF"
void ifStatement(CompileSession &s, LoopMark loopMark)
{
    marker(s, DebugKind::StatementEnd);
    condition(s, Msg::BooleanExpressionExpected);
    std::string next = out(s).NewLocalLabel();
    const std::string end = out(s).NewLocalLabel();
    out(s).EmitBranchFalse(next);
    ReadKeyword(s);
    if (s.Parser.Token != Tok::Then)
        s.Error(Msg::ThenExpected);
    SequenceEnd e = afterPascalBlock(
        s, StatementSequence(s, BranchMark::None, loopMark, PascalEnd::EndsSequence));
    marker(s, DebugKind::SourceLine);
    if (e != SequenceEnd::EndWord)
        out(s).EmitBranchLong(end);
    while (e == SequenceEnd::Elsif) {
        marker(s, DebugKind::StatementEnd);
        placeLabel(s, next);
        condition(s, Msg::BooleanExpressionExpected);
        next = out(s).NewLocalLabel();
        out(s).EmitBranchFalse(next);
        ReadKeyword(s);
        if (s.Parser.Token != Tok::Then)
            s.Error(Msg::ThenExpected);
        e = afterPascalBlock(
            s, StatementSequence(s, BranchMark::None, loopMark, PascalEnd::EndsSequence));
        marker(s, DebugKind::SourceLine);
        if (e != SequenceEnd::EndWord)
            out(s).EmitBranchLong(end);
    }
    placeLabel(s, next);
    if (e == SequenceEnd::Else)
        StatementSequence(s, BranchMark::None, loopMark, PascalEnd::EndsSequence);
    placeLabel(s, end);
    expectEndWord(s, "ENDIF");
    marker(s, DebugKind::SourceLine);
}

// whileStatement = "WHILE" expression "DO" statements "ENDWHILE"
void whileStatement(CompileSession &s)
{
    marker(s, DebugKind::StatementEnd);
    const std::string top = out(s).NewLocalLabel();
    const std::string exit = out(s).NewLocalLabel();
    pushExit(s, exit);
    placeLabel(s, top);
    condition(s, Msg::BooleanExpected);
    out(s).EmitBranchFalse(exit);
    ReadKeyword(s);
    ExpectWord(s, "DO");
    StatementSequence(s, BranchMark::None, LoopMark::While, PascalEnd::EndsSequence);
    marker(s, DebugKind::StatementEnd);
    expectEndWord(s, "ENDWHILE");
    out(s).EmitBranchLong(top);
    placeLabel(s, exit);
    popExit(s);
}

// repeatStatement = "REPEAT" statements "UNTIL" expression
void repeatStatement(CompileSession &s)
{
    const std::string top = out(s).NewLocalLabel();
    const std::string exit = out(s).NewLocalLabel();
    pushExit(s, exit);
    placeLabel(s, top);
    StatementSequence(s, BranchMark::None, LoopMark::Repeat);
    marker(s, DebugKind::StatementEnd);
    ExpectWord(s, "UNTIL");
    condition(s, Msg::BooleanExpected);
    out(s).EmitBranchFalse(top);
    placeLabel(s, exit);
    popExit(s);
}

// loopStatement = "LOOP" statements "ENDLOOP"      (left only by EXITLOOP)
void loopStatement(CompileSession &s)
{
    const std::string top = out(s).NewLocalLabel();
    const std::string exit = out(s).NewLocalLabel();
    pushExit(s, exit);
    placeLabel(s, top);
    StatementSequence(s, BranchMark::None, LoopMark::Loop, PascalEnd::EndsSequence);
    marker(s, DebugKind::StatementEnd);
    expectEndWord(s, "ENDLOOP");
    out(s).EmitBranchLong(top);
    placeLabel(s, exit);
    popExit(s);
}

// The start or end value of a FOR: byte (or a byte constant) for a byte variable, char for a
// char variable.
void forBound(CompileSession &s, TypeCode variableType)
{
    const TypeCode t = SimpleExpression(s, variableType);
    if (variableType == TypeCode::Byte && t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.Error(Msg::ByteExpected);
    else if (variableType == TypeCode::Char && t != TypeCode::Char)
        s.Error(Msg::CharExpected);
}

// forStatement = "FOR" variable ":=" start ("TO" | "DOWNTO") end "DO" statements "ENDFOR"
void forStatement(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    marker(s, DebugKind::StatementEnd);
    const std::string top = out(s).NewLocalLabel();
    const std::string exit = out(s).NewLocalLabel();
    pushExit(s, exit);
    const VarRef v = ParseVariableRef(s, TypeCode::None);
    TypeCode type = v.result;
    if (v.found && v.symbol == 0) {
        s.Error(Msg::NoLocalsPossible);
        type = TypeCode::None;
    } else if (v.found && type != TypeCode::Byte && type != TypeCode::Char) {
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    }
    s.scanner.ExpectChar(':');
    s.scanner.ExpectChar('=');
    forBound(s, type);
    EmitStore8(cx, v.name, v.address);
    ReadKeyword(s);
    const bool upwards = s.Parser.Token == Tok::To;
    if (!upwards)
        ExpectWord(s, "DOWNTO");
    forBound(s, type);
    s.scanner.GetIdent();
    ExpectWord(s, "DO");
    Push8(s);
    placeLabel(s, top);
    EmitLoadVar8(cx, v.name, v.address);
    EmitComp8(cx);
    if (upwards)
        EmitSetGe(cx);
    else
        EmitSetLe(cx);
    out(s).EmitBranchFalse(exit);
    StatementSequence(s, BranchMark::None, LoopMark::For, PascalEnd::EndsSequence);
    if (upwards) {
        // Leave once the end value is reached, so that a loop up to 255 ends as well.
        EmitLoadVar8(cx, v.name, v.address);
        EmitComp8(cx);
        EmitSetNe(cx);
        out(s).EmitBranchFalse(exit);
        EmitInc8(cx, v.name, v.address);
    } else {
        EmitLoadVar8(cx, v.name, v.address);
        out(s).EmitBranchFalse(exit);
        EmitDec8(cx, v.name, v.address);
    }
    marker(s, DebugKind::StatementEnd);
    expectEndWord(s, "ENDFOR");
    out(s).EmitBranchLong(top);
    placeLabel(s, exit);
    popNone(s);
    popExit(s);
}

// A CASE label constant: a character literal (for a char selector), a number, a constant or an
// enumeration member; its text as "$" and three hexadecimal digits.
struct CaseConstant {
    std::string text;
    int32_t value = 0;
};

CaseConstant caseConstant(CompileSession &s, TypeCode selectorType)
{
    CaseConstant c;
    s.scanner.SkipNewLines();
    const char first = Ch(s);
    if (first == '\'' || first == '#' || first == '^') {
        if (selectorType != TypeCode::Char)
            s.TypeMismatch(selectorType);
        int code = 0;
        if (!ParseCharLiteral(s, code))
            s.Error(Msg::CharExpected);
        c.value = code;
    } else {
        if (first == '-') {
            s.Error(Msg::ByteExpected);
            s.reader.NextChar();
            s.scanner.SkipBlanks();
        }
        c.value = ParseNumberOrConst(s).value;
    }
    c.text = "$" + HexDigits(c.value, 3);
    return c;
}

// One branch's labels up to ":" (the selector is on the stack top); returns the label to go to
// when no label of the branch matches.
std::string caseLabels(CompileSession &s, TypeCode selectorType, const std::string &body)
{
    EmitContext &cx = Emitter(s);
    for (;;) {
        const std::string next = out(s).NewLocalLabel();
        const CaseConstant low = caseConstant(s, selectorType);
        if (Ch(s) == '.' && s.reader.NextCh == '.') {
            s.reader.NextChar();
            s.reader.NextChar();
            s.scanner.SkipBlanks();
            const CaseConstant high = caseConstant(s, selectorType);
            if (low.value >= high.value)
                s.Error(Msg::BoundsNotAscending, low.text, high.text);
            EmitCaseCompareRange(cx, low.text, high.text, next);
        } else {
            EmitCaseCompare(cx, low.text, next);
        }
        if (Ch(s) != ',')
            return next;
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        out(s).EmitBranchLong(body);
        placeLabel(s, next);
    }
}

// Whether another branch follows: Ch at a letter that is no keyword, or at a constant.
bool caseBranchFollows(CompileSession &s)
{
    s.scanner.SkipNewLines();
    if (!IsLetter(Ch(s))) {
        s.Parser.Token = Tok::None;
        return true;
    }
    const SourcePos start = s.reader.SavePos();
    ReadKeyword(s);
    if (s.Parser.Token != Tok::None)
        return false;
    s.reader.SetSourcePos(start);
    return true;
}

// caseStatement = "CASE" simpleExpression "OF" { labels ":" statements "|" }
//                 [ "ELSE" statements ] "ENDCASE"
//   labels = constant [ ".." constant ] { "," constant [ ".." constant ] }
void caseStatement(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    marker(s, DebugKind::StatementEnd);
    const std::string end = out(s).NewLocalLabel();
    const TypeCode selectorType = SimpleExpression(s, TypeCode::Byte);
    Push8(s);
    s.scanner.GetIdent();
    ExpectWord(s, "OF");
    if (selectorType != TypeCode::Byte && selectorType != TypeCode::Char &&
        selectorType != TypeCode::EnumVar && selectorType != TypeCode::Enum) {
        s.Error(Msg::ByteCharOrEnumExpected);
        s.scanner.SkipToSemicolon();
        StackMoved(s, -1);
        return;
    }
    bool more = caseBranchFollows(s);
    while (more) {
        const std::string body = out(s).NewLocalLabel();
        marker(s, DebugKind::StatementEnd);
        const std::string next = caseLabels(s, selectorType, body);
        s.scanner.ExpectChar(':');
        EmitCaseTrue(cx, body);
        StackMoved(s, -1);
        const SequenceEnd e = StatementSequence(s, BranchMark::CaseBranch, LoopMark::None);
        out(s).EmitBranchLong(end);
        placeLabel(s, next);
        StackMoved(s, 1);
        // A last branch may end at ELSE or ENDCASE without its "|".
        more = e == SequenceEnd::Bar && caseBranchFollows(s);
    }
    popNone(s);
    if (s.Parser.Token == Tok::Else) {
        marker(s, DebugKind::StatementEnd);
        if (StatementSequence(s, BranchMark::CaseBranch, LoopMark::None) == SequenceEnd::Bar)
            ReadKeyword(s);
    }
    placeLabel(s, end);
    ExpectWord(s, "ENDCASE");
    marker(s, DebugKind::SourceLine);
}

void breakStatement(CompileSession &s, LoopMark loopMark)
{
    marker(s, DebugKind::StatementEnd);
    if (loopMark != LoopMark::For && loopMark != LoopMark::While && loopMark != LoopMark::Repeat) {
        s.Error(Msg::BreakOutsideLoop);
        return;
    }
    out(s).EmitBranchLong(st(s).ExitLabels.back());
}

void exitLoopStatement(CompileSession &s, LoopMark loopMark)
{
    marker(s, DebugKind::StatementEnd);
    if (loopMark != LoopMark::Loop) {
        s.Error(Msg::ExitOutsideLoop);
        return;
    }
    out(s).EmitBranchLong(st(s).ExitLabels.back());
}

// Whether a RETURN value of type t fits the function's result type.
bool returnFits(TypeCode result, TypeCode t)
{
    if (t == result)
        return true;
    switch (result) {
    case TypeCode::Byte: return t == TypeCode::ByteConst || t == TypeCode::None;
    case TypeCode::Char: return t == TypeCode::None;
    case TypeCode::Enum: return t == TypeCode::EnumVar;
    case TypeCode::Word:
    case TypeCode::Integer: return t == TypeCode::WordConst;
    default: return false;
    }
}

// The bytes below a function's result that RETURN leaves behind: what the enclosing
// statements keep on the stack (depth) and the function's parameter. An 8-bit result in W
// only needs them dropped; the high byte of a 16-bit result moves down into the lowest of them.
void dropBelowResult(CompileSession &s, int depth, bool wide)
{
    EmitContext &cx = Emitter(s);
    const int k = depth + (s.Parser.HasParam ? 1 : 0);
    if (k == 0)
        return;
    if (!wide) {
        for (int i = 0; i < k; ++i)
            EmitPopNone(cx);
        return;
    }
    EmitSave8(cx, false);
    EmitPopW(cx);
    EmitStoreLocalAt(cx, k - 1);
    for (int i = 0; i < k - 1; ++i)
        EmitPopNone(cx);
    EmitRestore8(cx, false);
}

// returnStatement = "RETURN" [ "(" expression ")" ]
// The value of a function is checked against the function's own result type wherever the
// RETURN stands; the stack is left as the caller expects it.
void returnStatement(CompileSession &s)
{
    marker(s, DebugKind::StatementEnd);
    const int depth = s.Parser.StackDepth;
    if (s.BlockContext == Block::Function) {
        s.scanner.ExpectChar('(');
        const TypeCode result = st(s).ResultType;
        const TypeCode t = Expression(s, result);
        if (!returnFits(result, t))
            s.TypeMismatch(result);
        dropBelowResult(s, depth, IsWordClass(result));
        EmitFuncReturn(out(s), s.Core.Routine);
        s.scanner.ExpectChar(')');
        s.Parser.StackDepth = depth;
        return;
    }
    if (s.BlockContext == Block::Procedure) {
        for (int i = 0; i < depth; ++i)
            EmitPopNone(Emitter(s));
        EmitFuncReturn(out(s), s.Core.Routine);
        if (Ch(s) == '(') {
            s.Error(Msg::ReturnWithParameter);
            s.scanner.ExpectChar('(');
            Expression(s, TypeCode::None);
            s.scanner.ExpectChar(')');
            s.Parser.StackDepth = depth;
        }
        return;
    }
    s.Error(Msg::ReturnNotPossibleHere);
}

// "LABEL" ":" name declares the sequence's label.
void labelDeclaration(CompileSession &s, SourceLabel &label)
{
    s.scanner.ExpectChar(':');
    s.scanner.GetIdent();
    finishLabels(s, label); // a second LABEL replaces the first
    label.name = s.scanner.Word;
    label.asmLabel = out(s).NewNamedLabel(label.name);
    label.placed = false;
    label.jumpedTo = false;
}

// "GOTO" name: only to the label declared in the same statement sequence. Every GOTO is
// checked, so none jumps to a label of another name.
void gotoStatement(CompileSession &s, SourceLabel &label)
{
    marker(s, DebugKind::StatementEnd);
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    if (label.name.empty() || name != label.name) {
        s.Error(Msg::LabelNotFound, name);
        return;
    }
    label.jumpedTo = true;
    out(s).EmitBranchLong(label.asmLabel);
}

// name ":" places the declared label; no ";" follows it.
void placeSourceLabel(CompileSession &s, SourceLabel &label)
{
    s.scanner.ExpectChar(':');
    if (label.placed)
        s.Error(Msg::DuplicateLabel, label.name);
    label.placed = true;
    out(s).EmitLabel(label.asmLabel, true);
}

bool endsSequence(Tok token)
{
    return token == Tok::Else || token == Tok::End || token == Tok::Elsif;
}

} // namespace

SequenceEnd StatementSequence(CompileSession &s, BranchMark branch, LoopMark loop,
                              PascalEnd pascalEnd)
{
    st(s).StatementsBegun = true;
    struct Nesting {
        int &depth;
        ~Nesting() { --depth; }
    } nesting{++st(s).SequenceDepth};
    if (nesting.depth > StatementState::MaxSequenceNesting)
        s.FatalError(Msg::TooManyNestedStatements, StatementState::MaxSequenceNesting);
    SourceLabel label;
    int passedBegins = 0; // BEGINs of Pascal blocks, each reported once and passed over
    ReadKeyword(s);
    for (;;) {
        const Tok token = s.Parser.Token;
        const bool blockEnd = passedBegins > 0 && s.scanner.Word == "END";
        if (endsSequence(token) && !(blockEnd && pascalEnd == PascalEnd::ClosesBlock)) {
            st(s).EndClosesBegin = blockEnd;
            finishLabels(s, label);
            if (token == Tok::Else)
                return SequenceEnd::Else;
            return token == Tok::Elsif ? SequenceEnd::Elsif : SequenceEnd::EndWord;
        }
        marker(s, DebugKind::SourceLine);
        bool needsSemicolon = true;
        switch (token) {
        case Tok::If: ifStatement(s, loop); break;
        case Tok::Case: caseStatement(s); break;
        case Tok::While: whileStatement(s); break;
        case Tok::Break: breakStatement(s, loop); break;
        case Tok::Repeat: repeatStatement(s); break;
        case Tok::Loop: loopStatement(s); break;
        case Tok::ExitLoop: exitLoopStatement(s, loop); break;
        case Tok::Asm: AsmBlock(s); break;
        case Tok::For: forStatement(s); break;
        case Tok::Return: returnStatement(s); break;
        case Tok::Goto: gotoStatement(s, label); break;
        case Tok::Label: labelDeclaration(s, label); break;
        case Tok::Begin:
            // Statements need no block: BEGIN is told once and passed over (see PascalEnd).
            s.ErrorAt(s.scanner.WordLine, s.scanner.WordColumn,
                      Message(Msg::ExpectedButFound, "statement", "BEGIN"));
            ++passedBegins;
            needsSemicolon = false;
            break;
        case Tok::End:
            // Only the END of a Pascal block gets here: it closes the block; a ";" after it
            // is taken, the end word of a REPEAT may follow at once.
            --passedBegins;
            needsSemicolon = Ch(s) == ';';
            break;
        default:
            if (Ch(s) == ':' && s.reader.NextCh != '=' && !label.name.empty() &&
                s.scanner.Word == label.name) {
                placeSourceLabel(s, label);
                needsSemicolon = false;
            } else if (s.scanner.Word.empty()) {
                // GetIdent has reported the missing identifier.
            } else if (!IsProcedureWord(s.scanner.Word)) {
                marker(s, DebugKind::StatementEnd);
                IdentifierStatement(s);
            } else {
                marker(s, DebugKind::StatementEnd);
                BuiltinProcedure(s);
            }
            break;
        }
        if (needsSemicolon)
            requireSemicolon(s);
        if (branch == BranchMark::CaseBranch) {
            s.scanner.SkipNewLines();
            if (Ch(s) == '|') {
                s.reader.NextChar();
                s.scanner.SkipBlanks();
                s.scanner.SkipNewLines();
                finishLabels(s, label);
                st(s).EndClosesBegin = false;
                return SequenceEnd::Bar;
            }
        }
        ReadKeyword(s);
    }
}

void MainBlockStatements(CompileSession &s)
{
    st(s).CurrentRoutine.clear();
    st(s).ResultType = TypeCode::None;
    s.Parser.HasParam = false;
    s.Parser.StackDepth = 0;
    s.BlockContext = Block::Main;
    StatementSequence(s, BranchMark::None, LoopMark::None);
    // A routine declared FORWARD and never given its body would leave its calls without a
    // target in the assembly text.
    SymbolTable &table = s.Core.Symbols;
    for (int i = 1; i <= table.SymbolCount; ++i) {
        const SymbolEntry &e = table.entry(i);
        if ((e.Kind == SymbolKind::Procedure || e.Kind == SymbolKind::Function) && e.Value < 0 &&
            e.Active)
            s.Error(Msg::UnsatisfiedForward, e.Name);
    }
}

} // namespace lumex
