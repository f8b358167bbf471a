// Compiles programs whose main block is a list of assignments "name := expression;" to plain
// variables (and READ and WRITE statements), without the statement parser: the header and declarations go through the
// driver's steps, then each expression is parsed by Expression with the variable's type as
// expected type and stored with the store emitter. The program can then be assembled and run
// in gpsim (compile_fixture.h) and its variables read back.
#pragma once

#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/program_frame.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/builtin_functions.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/session_messages.h"
#include "compiler/tests/compile_fixture.h"

#include <map>
#include <optional>

namespace lumex::test {

struct ExprProgram {
    CompileResult compiled;
    std::map<std::string, int32_t> addresses; // variable name -> address
    std::map<std::string, TypeCode> types;    // variable name -> type code
    std::map<std::string, int32_t> constants; // constant name -> value
    int stackDepthAtEnd = 0;                  // bytes the code left on the stack
};

// A byte parameter standing in for a routine's one parameter: its value is pushed before the
// assignments (as a call does) and dropped after them, and the operand parser sees it as the
// current parameter. Kind Variable is a value parameter.
struct StandInParameter {
    std::string name; // empty: none
    SymbolKind kind = SymbolKind::Variable;
    TypeCode type = TypeCode::Byte;
    int value = 0; // pushed as the parameter's byte (a VAR parameter: an address)
};

// The assignments of the main block, each to a variable of the symbol table.
inline void compileAssignments(CompileSession &s, ExprProgram &p,
                               const StandInParameter &param = {})
{
    EmitContext &cx = Emitter(s);
    if (!param.name.empty()) {
        EmitLoadConst8(cx, "", param.value);
        EmitPush8(cx);
        s.Parser.HasParam = true;
        s.Parser.Param = SymbolEntry{};
        s.Parser.Param.Name = SymbolKey(param.name);
        s.Parser.Param.Kind = param.kind;
        s.Parser.Param.TypeCode = param.type;
        s.Parser.StackDepth = 0;
    }
    for (;;) {
        s.scanner.SkipNewLines();
        s.scanner.GetIdent();
        if (s.scanner.Word == "END")
            break;
        if (s.scanner.Word == "WRITE" || s.scanner.Word == "READ") {
            if (s.scanner.Word == "WRITE")
                WriteStatement(s);
            else
                ReadStatement(s);
            s.scanner.ExpectChar(';');
            continue;
        }
        const int i = s.Core.Symbols.FindSymbol(s.scanner.Word);
        const SymbolEntry e = i ? s.Core.Symbols.entry(i) : SymbolEntry{};
        s.scanner.ExpectChar(':');
        s.scanner.ExpectChar('=');
        Expression(s, e.TypeCode);
        if (IsWordClass(e.TypeCode)) {
            EmitStore16(cx, e.Name, e.Value);
            StackMoved(s, -1);
        } else {
            EmitStore8(cx, e.Name, e.Value);
        }
        s.scanner.ExpectChar(';');
    }
    p.stackDepthAtEnd = s.Parser.StackDepth;
    if (!param.name.empty()) {
        EmitPopNone(cx);
        s.Parser.HasParam = false;
    }
}

inline void collectSymbols(CompileSession &s, ExprProgram &p)
{
    const SymbolTable &table = s.Core.Symbols;
    for (int i = 1; i <= table.SymbolCount; ++i) {
        const SymbolEntry &e = table.entry(i);
        if (e.Kind == SymbolKind::Variable) {
            p.addresses[e.Name] = e.Value;
            p.types[e.Name] = e.TypeCode;
        } else if (e.Kind == SymbolKind::Constant) {
            p.constants[e.Name] = e.Value;
        }
    }
}

// Compiles "PROGRAM T; DEVICE = device; DEFINE PROCCLOCK ...; IMPLEMENTATION" + declarations
// + "BEGIN" + body + "END T." with the body read as assignments.
inline ExprProgram compileExpressions(const std::string &declarations, const std::string &body,
                                      const std::string &device = "16C74",
                                      const StandInParameter &param = {})
{
    const std::string source = "PROGRAM T;\r\nDEVICE = " + device +
                               ";\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n" +
                               declarations + "BEGIN\r\n" + body + "END T.\r\n";
    static kit::test::TempDir home("lumex-home");
    setenv("KOVAR32_SHARE", (kit::test::sourceDir() + "/data").c_str(), 1);
    setenv("KOVAR32_HOME", home.path().c_str(), 1);
    kit::resetKitDirsForTests();

    kit::test::TempDir dir("lumex-expr");
    const std::string path = dir.write("prog.pas", source);
    ExprProgram p;
    {
        CompileSession s(path);
        SessionMessages messages(s);
        try {
            s.reader.OpenMain(path);
            s.AsmFile.create(s.AsmName);
            s.errorFile.create(s.ErrName);
            InitCompile(s);
            WriteAsmHeader(s);
            CompileDeclarations(s);
            collectSymbols(s, p);
            s.BlockContext = Block::Main;
            WriteBodyHeader(s.Asm, s.Core, messages);
            s.Asm.EmitLabel("$_Main", true);
            s.Asm.BlankLine();
            compileAssignments(s, p, param);
            WriteProgramEnd(s.Asm, s.Core, messages, FrameSwitches{});
            p.compiled.exitCode = FinishCompile(s, false);
        } catch (const RunAborted &) {
            p.compiled.exitCode = FinishCompile(s, true);
        }
    }
    p.compiled.asmText = dir.read("prog.ASM");
    p.compiled.errors = splitLines(dir.read("prog.err"));
    return p;
}

// The messages of the error lines, without file and position.
inline std::vector<std::string> errorMessages(const CompileResult &r)
{
    std::vector<std::string> out;
    for (const std::string &line : r.errors) {
        const std::size_t at = line.find(") : ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 4));
    }
    return out;
}

// A variable's value after the run: one byte, or two stored high byte first.
inline std::optional<uint16_t> variableValue(const ExprProgram &p, const SimulatedRun &run,
                                             const std::string &name)
{
    const auto at = p.addresses.find(name);
    if (at == p.addresses.end())
        return std::nullopt;
    const auto type = p.types.at(name);
    const auto a = static_cast<uint32_t>(at->second);
    const auto hi = run.sim.reg(a);
    if (!hi)
        return std::nullopt;
    if (!IsWordClass(type))
        return *hi;
    const auto lo = run.sim.reg(a + 1);
    if (!lo)
        return std::nullopt;
    return static_cast<uint16_t>((*hi << 8) | *lo);
}

} // namespace lumex::test
