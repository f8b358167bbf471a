// The program header, the declaration part's dispatch and the main block.
#include "compiler/front/program_header.h"

#include "compiler/core/memory_map.h"
#include "compiler/core/system_constants.h"
#include "compiler/core/system_library.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/equ_listing.h"
#include "compiler/emit/program_frame.h"
#include "compiler/emit/system_banners.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/declared_names.h"
#include "compiler/front/parse_declarations.h"
#include "compiler/front/parse_routines.h"
#include "compiler/front/parse_statements.h"
#include "compiler/front/reserved_words.h"
#include "compiler/front/session_messages.h"
#include "compiler/output/message_table.h"
#include "compiler/output/project_report.h"
#include "platform/kit_dirs.h"

#include <ctime>

namespace lumex {

namespace {

bool atLineEnd(CompileSession &s) { return s.reader.Ch == SourceReader::CR; }

// deviceLine = "DEVICE" "=" text-up-to-";"-or-line-end ";"
void DeviceLine(CompileSession &s)
{
    // Word still holds the keyword, so the text given to ReadDeviceFile starts with it and a
    // space. Characters are taken with NextChar alone, not Advance, which would pass over the
    // blanks inside the text.
    std::string text = s.scanner.Word + " ";
    s.scanner.ExpectChar('=');
    while (Ch(s) != ';' && !atLineEnd(s)) {
        text += Ch(s);
        s.reader.NextChar();
    }
    SessionDeviceHost host(s);
    DeviceFileSearch search;
    search.programDirectories = {kit::userKitDir(), kit::sharedDataDir()};
    if (!ReadDeviceFile(text, s.Core.Device, host, search))
        s.AbortCompile(); // the reader has reported the fatal error
    // The allocation and the ROM limit are taken from the device record, so both steps must follow
    // the successful read above.
    StartAllocation(s.Core.Map, s.Core.Device);
    s.Asm.RomEnd = s.Core.Device.RomEnd;
    s.Asm.ProgramWordCount = 0;
    s.scanner.ExpectChar(';');
    ReadKeyword(s);
    s.Parser.Section = s.Parser.Token;
}

// importClause = "IMPORT" ident { "," ident } ";"
void ImportClause(CompileSession &s)
{
    SessionMessages messages(s);
    if (s.scanner.SkipNewLines())
        s.AppendMarker(DebugKind::HeaderLine);
    while (Ch(s) != ';') {
        if (s.scanner.SkipNewLines())
            s.AppendMarker(DebugKind::HeaderLine);
        if (!s.scanner.GetIdent()) {
            // No name where one must stand: one error, and the clause ends at its ";".
            s.scanner.SkipToSemicolon();
            break;
        }
        ImportLibModule(s.Core.Symbols, s.Core.Device, s.scanner.Word, messages);
        if (Ch(s) == ',')
            s.scanner.ExpectChar(',');
    }
    s.scanner.ExpectChar(';');
    // Token is still IMPORT here, since names are read with GetIdent, which leaves Token alone.
    // The caller reads the word after the clause.
    s.Parser.Section = s.Parser.Token;
}

// A number in the source notation: decimal, "$" hexadecimal or "%" binary.
bool numberValue(const std::string &text, int32_t &value)
{
    int base = 10;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        i = 1;
    } else if (!text.empty() && text[0] == '%') {
        base = 2;
        i = 1;
    }
    // An empty text, or a "$" or "%" with nothing behind it, has no digit and is refused. On each
    // failure value is left as the caller set it.
    if (i >= text.size())
        return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = UpperCase(text[i]);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // The digit is checked against the base, so "%102" fails at its 2, while "$1F" gives 1 and
        // then 1 * 16 + 15 = 31.
        if (digit < 0 || digit >= base)
            return false;
        v = v * base + digit;
        // Testing after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum can't overflow however long the text is.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    // Values above $7FFFFFFF keep their bit pattern and turn negative: "$FFFFFFFF" becomes -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

// constOperand = number | constant-name
int32_t constOperand(CompileSession &s)
{
    if (IsLetter(Ch(s))) {
        s.scanner.GetIdent();
        const int i = s.Core.Symbols.FindSymbol(s.scanner.Word);
        // Index 0 means the name was not found, so it is tested before the entry is read. An
        // unknown, inactive or non-constant name is reported and counts as 0, and parsing goes on.
        if (i == 0 || s.Core.Symbols.entry(i).Kind != SymbolKind::Constant ||
            !s.Core.Symbols.entry(i).Active) {
            s.UndefinedIdent(s.scanner.Word);
            return 0;
        }
        return s.Core.Symbols.entry(i).Value;
    }
    std::string text;
    s.scanner.ReadNumber(text);
    int32_t value = 0;
    if (!numberValue(text, value))
        s.Error(Msg::NumberExpected);
    return value;
}

// defineEntry = ident "=" [ "-" ] const-operand ";"
void DefineEntry(CompileSession &s)
{
    CoreState &core = s.Core;
    if (s.scanner.SkipNewLines())
        s.AppendMarker(DebugKind::HeaderLine);
    ReadKeyword(s);
    // A keyword in place of a name ends the DEFINE part. It is handed over in Section, which stops
    // the loop in CompileDeclarations and is copied back to Token there.
    if (s.Parser.Token != Tok::None) {
        s.Parser.Section = s.Parser.Token;
        return;
    }
    // Section stands at CONST only while this entry is read. The last line sets it back to DEFINE,
    // without which the caller would take the part as finished after one entry.
    s.Parser.Section = Tok::Const;
    SessionMessages messages(s);
    const std::string name = s.scanner.Word;
    CheckReservedName(messages, name);
    const int index = core.Symbols.FindSymbol(name);
    if (index == 0)
        s.FatalError(Msg::UndefinedDevice, name);
    const SymbolEntry &e = core.Symbols.entry(index);
    if (e.Kind != SymbolKind::LibModule && e.Kind != SymbolKind::LibParam)
        s.FatalError(Msg::IsNoDevice, name);
    if (!e.Active)
        s.FatalError(Msg::DeviceNotImported, name);
    if (Ch(s) != '=')
        s.FatalError(Msg::NumberOrExpressionExpected);
    s.scanner.ExpectChar('=');
    bool negate = false;
    // The sign is taken here because constOperand starts at a digit, prefix or letter. It
    // therefore works before a number and before a constant's name alike.
    if (Ch(s) == '-') {
        negate = true;
        s.reader.NextChar();
        s.scanner.SkipBlanks();
    }
    int32_t value = constOperand(s);
    if (negate)
        value = -value;
    DefineLibParam(core.Symbols, core.Device, index, value, messages);
    s.scanner.ExpectChar(';');
    s.Parser.Section = Tok::Define;
}

// The EQU lines of everything declared before IMPLEMENTATION: constants with their values,
// variables of the system library placed from the end of DATA downwards.
void listSystemSymbols(CompileSession &s)
{
    CoreState &core = s.Core;
    SessionMessages messages(s);
    int32_t sysVarPtr = core.Device.DataEnd;
    for (int i = 1; i <= core.Symbols.SymbolCount; ++i) {
        SymbolEntry &e = core.Symbols.entry(i);
        if (!e.Active)
            continue;
        if (e.Kind == SymbolKind::Constant) {
            // Only the low 16 bits decide the width: 255 is listed as a byte, 256 as a word, and
            // -1 as a word because it masks to $FFFF.
            const bool wide = (e.Value & 0xFFFF) > 255;
            const TypeCode type = wide ? TypeCode::WordConst : TypeCode::ByteConst;
            EmitConstEqu(s.Asm, core.Strings, messages, e.Name, type, "$" + HexDigits(e.Value, 3));
        } else if (e.Kind == SymbolKind::Variable) {
            // The EEPROM block lies in the data EEPROM from its address 0: it takes no RAM.
            if (e.Value <= 0 && e.TypeCode != TypeCode::EepromBlock) {
                // A value of 0 or less means the variable has no address yet. It gets the current
                // cell and the pointer moves down by one: with DataEnd at $FF the first such
                // variable lies at $FF and the next at $FE. The EQU line below needs the address
                // already stored.
                e.Value = sysVarPtr;
                --sysVarPtr;
            }
            EmitVarEqu(s.Asm, e.Name, e.TypeCode, "$" + HexDigits(e.Value, 3));
        }
    }
    // The pointer now stands one cell below the last variable placed, and the stack starts there.
    // _STKTOP is entered only after the loop, when its value is final, so it needs its own EQU
    // line.
    core.Map.StackTop = sysVarPtr;
    EnterSymbol(core.Symbols, messages, s.reader.LineNumber, "_STKTOP", SymbolKind::Constant,
                TypeCode::Byte, sysVarPtr);
    EmitConstEqu(s.Asm, core.Strings, messages, "_STKTOP", TypeCode::ByteConst,
                 "$" + HexDigits(sysVarPtr, 3));
}

// The declaration part after IMPLEMENTATION, up to BEGIN.
void declarationPart(CompileSession &s)
{
    ReadKeyword(s);
    if (s.Parser.Token != Tok::None)
        s.Parser.Section = s.Parser.Token;
    // Each case must leave the next keyword in Token, or the loop would dispatch on the old one
    // again. The entry and routine parsers deliver it in Section, hence the copies back to Token.
    while (s.Parser.Token != Tok::Begin) {
        switch (s.Parser.Token) {
        case Tok::Type:
            s.Parser.Section = Tok::Type;
            while (s.Parser.Section == Tok::Type)
                TypeEntry(s);
            s.Parser.Token = s.Parser.Section;
            break;
        case Tok::Const:
        case Tok::Var:
            s.Parser.Section = s.Parser.Token;
            // CONST and VAR share this loop, so a change from one to the other in Section carries
            // on here without a new dispatch.
            while (s.Parser.Section == Tok::Const || s.Parser.Section == Tok::Var)
                DeclEntry(s);
            s.Parser.Token = s.Parser.Section;
            break;
        case Tok::Procedure:
        case Tok::Function:
            s.Parser.Section = s.Parser.Token;
            RoutineDecl(s);
            s.Parser.Token = s.Parser.Section;
            break;
        case Tok::Device:
        case Tok::Import:
            s.Error(Msg::DuplicateKeyword, s.scanner.Word);
            // Skip the clause, so that one misplaced line gives one error.
            s.scanner.SkipToSemicolon();
            s.scanner.ExpectChar(';');
            ReadKeyword(s);
            break;
        // Nothing here reads past an unknown word, so the function returns; looping again would
        // meet the same word without end.
        default: s.Error(Msg::UnrecognizedKeyword, s.scanner.Word); return;
        }
    }
}

} // namespace

void ReadKeyword(CompileSession &s)
{
    // For a word that is no keyword Token becomes None and the text stays in Word, where callers
    // such as DefineEntry pick up the name.
    s.scanner.GetIdent();
    s.Parser.Token = StatementToken(s.scanner.Word);
}

void ExpectWord(CompileSession &s, const char *w)
{
    // This compares the word already read and reads nothing itself, so the caller must have the
    // word in the scanner beforehand. After a mismatch the parse goes on.
    if (s.scanner.Word != w)
        s.Error(Msg::QuotedExpected, w);
}

void WriteAsmHeader(CompileSession &s)
{
    // The writer's warnings ("end of processor rom reached!") are warning lines of the run.
    s.Asm.warning = [&s](const std::string &message) { s.Warning(message); };
    AsmHeaderInfo info;
    info.sourceName = s.SourceName;
    info.productVersion = compilerProductVersion;
    info.language = 'P';
    info.time = std::time(nullptr);
    lumex::WriteAsmHeader(s.Asm, info);
}

void CompileDeclarations(CompileSession &s)
{
    CoreState &core = s.Core;
    SessionMessages messages(s);
    ReadKeyword(s);
    if (s.Parser.Token != Tok::Device)
        s.FatalError(Msg::DeviceDefinitionExpected);
    s.AppendMarker(DebugKind::HeaderLine);
    DeviceLine(s);
    s.AppendMarker(DebugKind::HeaderLine);

    bool firstImport = true;
    while (s.Parser.Token == Tok::Import) {
        ImportClause(s);
        ReadKeyword(s);
        // Only the first IMPORT clause is followed by this extra marker; later clauses add just
        // those that ImportClause writes at line changes.
        if (firstImport)
            s.AppendMarker(DebugKind::HeaderLine);
        firstImport = false;
    }
    if (s.Parser.Token == Tok::Define) {
        DefineEntry(s);
        while (s.Parser.Section == Tok::Define)
            DefineEntry(s);
        s.Parser.Token = s.Parser.Section;
    }
    if (s.Parser.Token != Tok::Implementation)
        s.Error(Msg::ImplementationExpected);

    // The check runs after the DEFINE part, whose entries may still have set library parameters.
    CheckSystemConsts(core, messages);
    EmitConstantsHeader(s.Asm, core.Device.DeviceText, core.Consts.ProcClock);
    if (core.Device.HasEeprom) {
        // The block is entered before listSystemSymbols runs, so that it gets its EQU line there
        // with address 0.
        EnterSymbol(core.Symbols, messages, s.reader.LineNumber, "EEPROM", SymbolKind::Variable,
                    TypeCode::EepromBlock, 0, TypeCode::Byte);
        SymbolEntry &e = core.Symbols.entry(core.Symbols.SymbolCount);
        e.Low = 0;
        e.High = core.Device.EepromEnd - core.Device.EepromStart + 1;
    }
    listSystemSymbols(s);
    s.AppendMarker(DebugKind::StatementEnd);
    // Both writers receive core after listSystemSymbols has placed the variables and set the stack
    // top in it.
    WriteVectors(s.Asm, core);
    WriteMemoryMap(s.Asm, core);
    declarationPart(s);
}

void CompileMainBlock(CompileSession &s)
{
    CoreState &core = s.Core;
    SessionMessages messages(s);
    WriteBodyHeader(s.Asm, core, messages);
    s.Asm.EmitLabel("$_Main", true);
    s.Asm.BlankLine();
    s.AppendMarker(DebugKind::SourceLine);
    // BEGIN was read by declarationPart, whose loop stops on it. Likewise MainBlockStatements
    // leaves END in Word for the check further down.
    ExpectWord(s, "BEGIN");
    core.Routine.name.clear();

    MainBlockStatements(s);

    ExpectWord(s, "END");
    s.AppendMarker(DebugKind::StatementEnd);
    // END may stand at the end of its line with the program's name or "." on the next one.
    s.scanner.SkipNewLines();
    // "END." goes straight to the final check. Otherwise the program's name must come first, and
    // after a wrong name the dot is still looked for, so both errors can be reported.
    if (Ch(s) != '.') {
        ReadKeyword(s);
        if (s.scanner.Word != s.ProgramName)
            s.Error(Msg::ProgramNameOrDotExpected, s.ProgramName);
        s.scanner.SkipNewLines();
    }
    if (Ch(s) != '.')
        s.Error(Msg::DotExpected);
    WriteProgramEnd(s.Asm, core, messages, FrameSwitches{s.StackCheckSwitch});
}

} // namespace lumex
