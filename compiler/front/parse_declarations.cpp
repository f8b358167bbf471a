// TYPE, CONST and VAR entries: syntax, types and sizes, address allocation, EQU lines, debug
// records and symbol entries. Constant operands are folded by the expression parser (the
// section word puts it in constant mode).
#include "compiler/front/parse_declarations.h"

#include "compiler/core/memory_map.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/equ_listing.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/declared_names.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/program_header.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

constexpr uint8_t InitialValueMark = ' '; // Info2 of a variable with an initial value

// The semicolon itself is left in place, because DeclEntry and TypeEntry expect it after an entry
// whether it was compiled or skipped.
void skipEntry(CompileSession &s) { s.scanner.SkipToSemicolon(); }

// Addresses and folded values are written in this form in the generated text; 32 becomes "$020".
std::string hex3Text(int32_t v) { return "$" + HexDigits(v, 3); }

// An entry of the symbol table; a full table ends the run.
SymbolEntry *enterDeclared(CompileSession &s, const std::string &name, SymbolKind kind,
                           TypeCode type, int32_t value, TypeCode info1 = TypeCode::None,
                           int info2 = 0)
{
    SymbolTable &table = s.Core.Symbols;
    if (table.enter(name, kind, type, value, info1, info2, s.reader.LineNumber) ==
        SymbolTable::EnterResult::Full)
        s.FatalError(Msg::SymbolTableFull);
    // The new entry is the last one in the table. It is returned so that callers can fill in Low
    // and High, which enter does not take.
    return &table.entry(table.SymbolCount);
}

// The name checked against the reserved words; true when it is declared already.
bool checkNewName(CompileSession &s, const std::string &name)
{
    SessionMessages messages(s);
    CheckReservedName(messages, name);
    // A duplicate is only returned, not reported, because the callers differ in what they do next:
    // a TYPE or VAR name is entered again, while a constant gets no second symbol.
    return s.Core.Symbols.FindSymbol(name) != 0;
}

int32_t &areaCounter(CompileSession &s)
{
    // The counter is returned by reference, so a caller can take the next free address and move
    // the counter on in one place. An area other than IData and XData uses the Data counter.
    MemoryMap &map = s.Core.Map;
    switch (s.AreaPtr) {
    case VarArea::IData: return map.IDataNextFree;
    case VarArea::XData: return map.XDataNextFree;
    default: return map.DataNextFree;
    }
}

// A type as read after ":" (or "=" in a TYPE entry).
struct TypeSpec {
    TypeCode type = TypeCode::None;
    // The element type of an array or string, or the type a pointer points at.
    TypeCode info1 = TypeCode::None;
    int info2 = 0;
    // The first index of an array; it stays 0 for strings.
    int32_t low = 0;
    // The size in bytes of an array or string, not the last index: ARRAY[5..9] has low 5 and high
    // 5.
    int32_t high = 0;
    std::string word;    // the type's word as written
    bool failed = false; // a size or bound error: the entry is skipped
};

// constOperand ".." constOperand, the bounds of an array.
bool readBounds(CompileSession &s, int32_t &x1, int32_t &x2)
{
    std::string text;
    bool unknown = false;
    s.scanner.ExpectChar('[');
    ParseConstOperand(s, text, x1, &unknown);
    // ParseConstOperand has already reported an unknown operand, so the callers only skip the
    // entry. On success the closing bracket is still unread, which lets them check the bounds
    // before they expect it.
    if (unknown)
        return false;
    s.scanner.ExpectChar('.');
    s.scanner.ExpectChar('.');
    ParseConstOperand(s, text, x2, &unknown);
    return !unknown;
}

void readStringType(CompileSession &s, TypeSpec &t)
{
    // A STRING without a size in brackets gets the largest one allowed.
    int32_t size = maxStringSize;
    if (Ch(s) == '[') {
        Advance(s);
        std::string text;
        ParseConstOperand(s, text, size);
        s.scanner.ExpectChar(']');
        if (size <= 1) {
            s.Error(Msg::StringSizeTooSmall);
            t.failed = true;
        } else if (size > maxStringSize) {
            s.Error(Msg::StringSizeExceeds, maxStringSize);
            t.failed = true;
        }
    }
    t.info1 = TypeCode::Char;
    // A string takes one byte more than its stated size, so STRING[20] occupies 21 bytes. sizeOf
    // and the address counter work with this value.
    t.high = size + 1;
}

void readArrayType(CompileSession &s, TypeSpec &t)
{
    int32_t x1 = 0;
    int32_t x2 = 0;
    if (!readBounds(s, x1, x2)) {
        t.failed = true;
        return;
    }
    // An array needs at least two elements: bounds 3..3 give a difference of 0 and are refused, as
    // are bounds in falling order.
    if (x2 - x1 < 1) {
        s.Error(Msg::ArrayIndexError);
        t.failed = true;
        return;
    }
    if (x2 - x1 > maxArraySize) {
        s.Error(Msg::ArraySizeExceeds, maxArraySize);
        t.failed = true;
        return;
    }
    s.scanner.ExpectChar(']');
    s.scanner.GetIdent();
    ExpectWord(s, "OF");
    const TypeCode element = ParseTypeName(s);
    // Only one-byte element types are accepted. This is what allows the element count to serve as
    // the size in bytes as well.
    if (element != TypeCode::Boolean && element != TypeCode::Byte && element != TypeCode::Char) {
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char, TypeCode::Boolean);
        t.failed = true;
        return;
    }
    t.info1 = element;
    t.low = x1;
    t.high = x2 - x1 + 1;
}

// POINTER [ "TO" type ]; Ch after POINTER.
void readPointerType(CompileSession &s, TypeSpec &t)
{
    // POINTER alone means a pointer to a byte. These defaults also stay in force when the target
    // type allows no pointer, so the entry is still declared after the error.
    t.type = TypeCode::PointerToByte;
    t.info1 = TypeCode::Byte;
    if (!IsLetter(Ch(s)))
        return;
    const SourcePos start = s.reader.SavePos();
    s.scanner.GetIdent();
    if (s.scanner.Word != "TO") {
        // The word read was not TO, so it belongs to whatever follows the type and is handed back.
        s.reader.SetSourcePos(start);
        return;
    }
    const TypeCode target = ParseTypeName(s);
    const TypeCode pointer = PointerTypeFor(target);
    if (pointer == TypeCode::None) {
        s.Error(Msg::NoPointerPossible);
        return;
    }
    t.type = pointer;
    t.info1 = target;
}

TypeSpec readType(CompileSession &s)
{
    TypeSpec t;
    s.scanner.SkipNewLines();
    // Nothing that starts with a letter follows, so the type stays None and the word empty. An
    // unknown type name also gives None but keeps its word, which lets varName tell the two apart
    // and quote the name.
    if (!IsLetter(Ch(s)))
        return t;
    s.scanner.GetIdent();
    t.word = s.scanner.Word;
    const TypeCode token = TypeToken(t.word);
    // The word is no built-in type, so it is looked up among the TYPE entries, and a match copies
    // its whole description, bounds included.
    if (token == TypeCode::None) {
        TypeInfo info;
        if (TypeIdent(s, t.word, info)) {
            t.type = info.type;
            t.info1 = info.info1;
            t.info2 = info.info2;
            t.low = info.low;
            t.high = info.high;
        }
        return t;
    }
    t.type = token;
    if (token == TypeCode::String)
        readStringType(s, t);
    else if (token == TypeCode::Array)
        readArrayType(s, t);
    else if (token == TypeCode::Pointer)
        readPointerType(s, t);
    return t;
}

int32_t sizeOf(const TypeSpec &t)
{
    // Pointers, enumerations and the other types not named here take one byte.
    switch (t.type) {
    case TypeCode::Word:
    case TypeCode::Integer:
    case TypeCode::Procedure: return 2;
    case TypeCode::String:
    case TypeCode::Array: return t.high;
    default: return 1;
    }
}

bool isPlainVarType(TypeCode type)
{
    // Types outside this list, such as a bit without its "[address,bit]" part, cannot be given an
    // address automatically.
    switch (type) {
    case TypeCode::Boolean:
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::EnumVar:
    case TypeCode::Word:
    case TypeCode::Integer:
    case TypeCode::Procedure:
    case TypeCode::String:
    case TypeCode::Array: return true;
    default: return IsPointerClass(type);
    }
}

TypeCode eepromType(TypeCode type)
{
    switch (type) {
    case TypeCode::Boolean: return TypeCode::EepromBoolean;
    case TypeCode::Byte: return TypeCode::EepromByte;
    case TypeCode::Char: return TypeCode::EepromChar;
    case TypeCode::Word: return TypeCode::EepromWord;
    case TypeCode::Integer: return TypeCode::EepromInteger;
    // None stands for a type that cannot be kept in EEPROM; VarDecl reports it and skips the
    // entry.
    default: return TypeCode::None;
    }
}

// Moves to the ":" of a VAR entry (past a comment, never past the ";"); true when found.
bool advanceToColon(CompileSession &s)
{
    SourceReader &r = s.reader;
    while (r.Ch != ':' && r.Ch != ';') {
        if (r.Ch == '{') {
            // The comment is passed over as a whole, since a colon or semicolon inside it would
            // otherwise end the search.
            while (r.Ch != '}')
                r.NextChar();
        }
        r.NextChar();
    }
    if (r.Ch != ':')
        return false;
    Advance(s);
    return true;
}

// One variable's EQU line, debug record and symbol.
void declareVariable(CompileSession &s, const std::string &name, const TypeSpec &t, TypeCode type,
                     int32_t address, bool isBit)
{
    SessionMessages messages(s);
    // A bit carries address and bit number packed into one value, so it is not a plain address
    // that could be checked or written as an EQU line.
    if (!isBit) {
        CheckVarAddress(s.Asm, s.Core, messages, s.EepromFlag, hex3Text(address), address);
        EmitVarEqu(s.Asm, name, type, hex3Text(address));
    }
    s.DebugRecords.AddDebugSymbol(name, DebugKind::Variable, typeNumber(type), address);
    SymbolEntry *e = enterDeclared(s, name, SymbolKind::Variable, type, address, t.info1, t.info2);
    // Strings and arrays move the address counter here, while varName has already moved it for the
    // other types. Advancing it in both places would leave a gap behind each of them.
    if (type == TypeCode::String || type == TypeCode::Array) {
        e->Low = t.low;
        e->High = t.high;
        areaCounter(s) += t.high;
    }
}

// The bit form "[" "@" var "," bit "]" after "[@" or "[operand" (Ch at ","): the packed value.
int32_t bitAddress(CompileSession &s, bool atVariable, TypeCode variableType, int32_t address,
                   TypeCode &bitType)
{
    bitType = TypeCode::Bit8;
    if (!atVariable) {
        s.Error(Msg::VarExpected);
    } else if (variableType == TypeCode::Word || variableType == TypeCode::Integer) {
        // A 16-bit variable has bits 0 to 15, while Byte and Char variables have 0 to 7; the bit
        // type chosen here sets the limit tested below.
        bitType = TypeCode::Bit16;
    } else if (variableType != TypeCode::Byte && variableType != TypeCode::Char) {
        s.TypeMismatch(TypeCode::Byte, TypeCode::Word, TypeCode::Integer);
    }
    Advance(s);
    std::string text;
    int32_t bit = 0;
    ParseConstOperand(s, text, bit);
    const int limit = bitType == TypeCode::Bit8 ? 7 : 15;
    if (bit < 0 || bit > limit) {
        s.Error(Msg::BitAdrAbove, text, limit);
        // After the error the number is cut to 0..7, so that a usable value is packed and
        // compilation can go on.
        bit &= 7;
    }
    s.scanner.ExpectChar(']');
    // The address goes into the upper 16 bits and the bit number into the lower: address $20 with
    // bit 3 gives $200003. The shift is done unsigned because shifting into the sign bit of a
    // signed value is not portable.
    return static_cast<int32_t>(static_cast<uint32_t>(address) << 16) + bit;
}

// One name of a VAR entry with its address part; false when the entry is to be skipped.
bool varName(CompileSession &s, const std::string &name, const TypeSpec &t)
{
    const bool duplicate = checkNewName(s, name);
    if (duplicate)
        s.Error(Msg::DuplicateDeclaration, name);
    TypeCode type = t.type;
    // A TYPE entry describes the enumeration itself; a variable of that type has a type code of
    // its own.
    if (type == TypeCode::Enum)
        type = TypeCode::EnumVar;
    int32_t address = 0;
    bool isBit = false;
    // A comma or colon directly after the name means that no address was given, so the next free
    // one of the current area is taken.
    if (Ch(s) == ',' || Ch(s) == ':') {
        if (type == TypeCode::None) {
            if (t.word.empty())
                s.Error(Msg::TypeCapitalExpected);
        } else if (s.EepromFlag) {
            // EEPROM has a counter of its own, independent of the chosen RAM area. VarDecl has
            // already changed the type to its EEPROM form, in which only the word and integer
            // types take two bytes.
            int32_t &next = s.Core.Map.EepromNextFree;
            address = next;
            next += (type == TypeCode::EepromWord || type == TypeCode::EepromInteger) ? 2 : 1;
        } else {
            if (!isPlainVarType(type))
                s.Error(Msg::NotANormalVar, name);
            int32_t &next = areaCounter(s);
            address = next;
            // The counter moves on by the size of one variable: after a Word at $20 the next one
            // lies at $22. Strings and arrays are left to declareVariable.
            if (type != TypeCode::String && type != TypeCode::Array)
                next += sizeOf(t);
        }
    } else if (Ch(s) == '[') {
        Advance(s);
        bool atVariable = false;
        TypeCode variableType = TypeCode::None;
        if (Ch(s) == '@') {
            Advance(s);
            s.scanner.GetIdent();
            const int i = s.Core.Symbols.FindSymbol(s.scanner.Word);
            // Only a variable can be the base of a bit. Its type is kept as well, because
            // bitAddress derives the highest bit number from it.
            if (i != 0 && s.Core.Symbols.entry(i).Kind == SymbolKind::Variable) {
                atVariable = true;
                variableType = s.Core.Symbols.entry(i).TypeCode;
            }
            address = i != 0 ? s.Core.Symbols.entry(i).Value : 0;
        } else {
            std::string text;
            ParseConstOperand(s, text, address);
        }
        // A comma after the address makes this the bit form. The declared type must then be the
        // 8-bit bit type, and the type finally entered follows from the variable: Bit16 over a
        // Word or Integer, Bit8 otherwise.
        if (Ch(s) == ',') {
            TypeCode bitType = TypeCode::Bit8;
            address = bitAddress(s, atVariable, variableType, address, bitType);
            if (type != TypeCode::Bit8)
                s.Error(Msg::BitTypeExpected);
            type = bitType;
            isBit = true;
        } else {
            s.scanner.ExpectChar(']');
        }
    } else {
        s.Error(Msg::AddressExpected);
    }
    if (type == TypeCode::None || t.word.empty()) {
        s.UndefinedIdent("type :" + t.word);
        skipEntry(s);
        // The type is shared by the names of the entry, so without one the remaining names cannot
        // be declared either; false ends the loop in VarDecl.
        return false;
    }
    declareVariable(s, name, t, type, address, isBit);
    return true;
}

// The initial value of a typed constant (Ch after "=").
SimpleConst initialValue(CompileSession &s) { return ParseSimpleConst(s); }

// A structured constant: ARRAY "[" x1 ".." x2 "]" "OF" type "=" "(" values ")".
// False when the entry is to be skipped. Ch after ARRAY.
bool structuredConst(CompileSession &s, const std::string &name, SimpleConst &c, TypeCode &element,
                     int32_t &low, int32_t &count)
{
    auto &table = s.Core.StructConsts;
    // The limit is tested before anything is read, as the constant would become entry number size
    // + 1.
    if (static_cast<int>(table.size()) + 1 > maxStructConstants)
        s.FatalError(Msg::TooManyArrayConstants, maxStructConstants);
    int32_t x1 = 0;
    int32_t x2 = 0;
    if (!readBounds(s, x1, x2))
        return false;
    if (x2 - x1 < 1) {
        s.Error(Msg::ArrayIndexError);
        return false;
    }
    // Both bounds belong to the array, hence the added 1: 5..9 holds 5 values.
    count = x2 - x1 + 1;
    // An entry holds 256 values; a longer constant would not fit its table.
    if (count > maxStructElements) {
        s.Error(Msg::ArraySizeExceeds, maxStructElements);
        return false;
    }
    s.scanner.ExpectChar(']');
    s.scanner.GetIdent();
    ExpectWord(s, "OF");
    element = ParseTypeName(s);
    if (element != TypeCode::Boolean && element != TypeCode::Byte && element != TypeCode::Char) {
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char, TypeCode::Boolean);
        return false;
    }
    s.scanner.ExpectChar('=');
    s.scanner.ExpectChar('(');
    StructConst entry;
    entry.name = name;
    entry.firstIndex = x1;
    entry.count = count;
    // Exactly count values are read, with a comma expected before each but the first. A list that
    // is too short or too long therefore shows up as a missing comma or closing parenthesis.
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0)
            s.scanner.ExpectChar(',');
        s.scanner.SkipNewLines();
        TypeCode type = TypeCode::None;
        int32_t value = 0;
        int code = 0;
        // A character literal is tried first; what is not one goes through the constant parser,
        // which also accepts names and expressions.
        if (ParseCharLiteral(s, code)) {
            type = TypeCode::Char;
            value = code;
        } else {
            std::string text;
            type = ParseConstOperand(s, text, value);
        }
        if (element == TypeCode::Boolean && type != TypeCode::Boolean)
            s.Error(Msg::BooleanExpected);
        else if (element == TypeCode::Char && type != TypeCode::Char)
            s.Error(Msg::CharExpected);
        else if (element == TypeCode::Byte && type != TypeCode::Byte &&
                 type != TypeCode::ByteConst) {
            // An operand of word or integer type may stand for a byte as long as its value lies in
            // 0..255: 200 is accepted, 256 and -1 are reported.
            if (type == TypeCode::Word || type == TypeCode::Integer) {
                if (value < 0 || value > 255)
                    s.Error(Msg::ArrayMemberRange);
            } else {
                s.Error(Msg::ByteExpected);
            }
        }
        // A byte is stored even after an error, so the entry ends up with as many bytes as its
        // count says.
        entry.bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    s.scanner.ExpectChar(')');
    table.push_back(entry);
    low = x1;
    c.type = TypeCode::Array;
    // The value is the position in the table counted from 1, taken after the entry was added: the
    // first array constant gets 1.
    c.value = static_cast<int32_t>(table.size());
    c.text = name;
    return true;
}

// The end of an untyped constant entry: symbol, debug record and EQU line.
void finishUntypedConst(CompileSession &s, const std::string &name, bool duplicate,
                        const SimpleConst &c, TypeCode info1, int32_t low, int32_t high)
{
    // A repeated name gets no second symbol, so the first declaration stays in force for lookups.
    // The steps below are still carried out for it.
    if (duplicate) {
        s.Error(Msg::DuplicateDeclaration, name);
    } else {
        SymbolEntry *e = enterDeclared(s, name, SymbolKind::Constant, c.type, c.value, info1);
        if (c.type == TypeCode::Array) {
            e->High = high;
            e->Low = low;
        } else if (c.type == TypeCode::String) {
            // One more than the text length, the same rule as for string variables: "AB" gives 3.
            e->High = static_cast<int32_t>(c.text.size()) + 1;
        }
    }
    if (c.type != TypeCode::String && c.type != TypeCode::Array) {
        s.AppendMarker(DebugKind::ConstEntry);
        s.DebugRecords.AddDebugSymbol(name, DebugKind::Constant, typeNumber(c.type), c.value);
    }
    // The text found no room in the string table, so there is nothing an EQU line could refer to.
    if (c.notStored)
        return;
    SessionMessages messages(s);
    EmitConstEqu(s.Asm, s.Core.Strings, messages, name, c.type, c.text);
}

// name ["[" address "]"] ":" type "=" value: a variable with an initial value, or an array
// constant. Ch at ":" or "[".
void typedConst(CompileSession &s, const std::string &name, bool duplicate)
{
    if (s.EepromFlag) {
        s.Error(Msg::NoStructuredConstInEeprom);
        skipEntry(s);
        return;
    }
    bool fixed = false;
    int32_t fixedAddress = 0;
    // An address in brackets fixes the place of the variable, and the area's counter is then left
    // alone.
    if (Ch(s) == '[') {
        Advance(s);
        std::string text;
        ParseConstOperand(s, text, fixedAddress);
        s.scanner.ExpectChar(']');
        fixed = true;
    }
    s.scanner.ExpectChar(':');
    s.scanner.SkipNewLines();
    if (!IsLetter(Ch(s))) {
        s.Error(Msg::TypeExpected);
        skipEntry(s);
        return;
    }
    s.scanner.GetIdent();
    const std::string word = s.scanner.Word;
    TypeCode type = TypeToken(word);
    TypeCode info1 = TypeCode::None;
    if (type == TypeCode::None) {
        TypeInfo info;
        if (TypeIdent(s, word, info)) {
            type = info.type;
            info1 = info.info1;
        }
    }
    // The second test admits only the word ARRAY itself, since structuredConst reads the bounds
    // and element type that follow it. The name of an array type declared earlier does not take
    // this branch.
    if (type == TypeCode::Array && TypeToken(word) == TypeCode::Array) {
        SimpleConst c;
        TypeCode element = TypeCode::None;
        int32_t low = 0;
        int32_t count = 0;
        if (!structuredConst(s, name, c, element, low, count)) {
            skipEntry(s);
            return;
        }
        // The count is handed over as the high value, in keeping with the rule that High is a size
        // and not an index.
        finishUntypedConst(s, name, duplicate, c, element, low, count);
        return;
    }
    int32_t size = 0;
    if (type == TypeCode::Boolean || type == TypeCode::Byte || type == TypeCode::Char) {
        size = 1;
    } else if (type == TypeCode::Word || type == TypeCode::Integer) {
        // Here only the word POINTER has been read, so the target type is still to come. A pointer
        // type declared under a name arrives complete and takes the next branch.
        size = 2;
    } else if (type == TypeCode::Pointer && TypeToken(word) == TypeCode::Pointer) {
        TypeSpec t;
        if (Ch(s) != '=')
            readPointerType(s, t);
        else
            t.type = TypeCode::PointerToByte, t.info1 = TypeCode::Byte;
        type = t.type;
        info1 = t.info1;
        size = 1;
    } else if (IsPointerClass(type)) {
        size = 1;
    } else {
        s.Error(Msg::TypeExpected);
        skipEntry(s);
        return;
    }
    s.scanner.ExpectChar('=');
    const SimpleConst value = initialValue(s);
    // ParseSimpleConst has already reported the unknown operand and skipped the entry. Returning
    // before the address is taken leaves the counter unchanged.
    if (value.unknown)
        return;
    // A fixed address is honoured for every size; the counter moves only for the others.
    int32_t address = fixedAddress;
    if (!fixed) {
        int32_t &next = areaCounter(s);
        address = next;
        next += size;
    }
    SymbolEntry *e = nullptr;
    // For a repeated name the pointer stays null, so no initial value is recorded; its address is
    // still checked and its EQU line and debug record are written.
    if (duplicate)
        s.Error(Msg::DuplicateDeclaration, name);
    else
        e = enterDeclared(s, name, SymbolKind::Variable, type, address, info1, InitialValueMark);
    SessionMessages messages(s);
    CheckVarAddress(s.Asm, s.Core, messages, false, hex3Text(address), address);
    EmitVarEqu(s.Asm, name, type, hex3Text(address));
    s.AppendMarker(DebugKind::VarEntry);
    s.DebugRecords.AddDebugSymbol(name, DebugKind::Variable, typeNumber(type), address);
    // The variables declared here have no bounds, so High is free to hold the initial value. The
    // mark in Info2 tells such an entry from one without a value.
    if (e)
        e->High = value.value;
}

} // namespace

TypeCode PointerTypeFor(TypeCode target)
{
    switch (target) {
    case TypeCode::Byte: return TypeCode::PointerToByte;
    case TypeCode::Boolean: return TypeCode::PointerToBoolean;
    case TypeCode::Char: return TypeCode::PointerToChar;
    case TypeCode::Word: return TypeCode::PointerToWord;
    case TypeCode::Integer: return TypeCode::PointerToInteger;
    case TypeCode::Array: return TypeCode::PointerToArray;
    case TypeCode::String: return TypeCode::PointerToString;
    case TypeCode::Enum: return TypeCode::PointerToEnum;
    // None means that no pointer to this type exists; callers have to test for it.
    default: return TypeCode::None;
    }
}

bool TypeIdent(CompileSession &s, const std::string &name, TypeInfo &info)
{
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    // An unknown name and a name that is not a type are treated alike: the result is false and
    // info keeps what it held before.
    if (i == 0 || table.entry(i).Kind != SymbolKind::Type)
        return false;
    const SymbolEntry &e = table.entry(i);
    info.type = e.TypeCode;
    info.info1 = e.Info1;
    info.info2 = e.Info2;
    info.high = e.High;
    info.low = e.Low;
    return true;
}

TypeCode ParseConstOperand(CompileSession &s, std::string &text, int32_t &value, bool *unknown)
{
    // The folded value is kept in the parser's state, so what an earlier operand left there must
    // go first.
    ResetConstState(s);
    if (unknown)
        *unknown = false;
    s.scanner.SkipNewLines();
    const SourcePos start = s.reader.SavePos();
    const char c = Ch(s);
    // Folds a complete expression. The value is taken from the parser's state and the text is its
    // hexadecimal form, since there is no single name to show.
    auto asNumber = [&]() {
        const TypeCode type = Expression(s, TypeCode::None);
        value = s.Parser.ConstValue;
        text = hex3Text(value);
        return type;
    };
    // Numbers, characters and parentheses can only begin an expression, so they are folded at
    // once. A name is examined first, so that its text can be kept.
    if (IsConstStart(c) || c == '\'' || c == '#' || c == '(')
        return asNumber();
    bool at = false;
    if (c == '@') {
        at = true;
        Advance(s);
    }
    if (!IsLetter(Ch(s))) {
        s.Error(Msg::ConstExpected);
        // A placeholder with value 0 goes back to the caller. One that passes no unknown pointer
        // cannot tell it from a real 0 and goes on with it after the reported error.
        text = "x";
        value = 0;
        if (unknown)
            *unknown = true;
        return TypeCode::None;
    }
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    // A function word opens an expression, so the reader goes back to the start and the whole of
    // it is folded.
    if (IsFunctionWord(name)) {
        s.reader.SetSourcePos(start);
        return asNumber();
    }
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || !table.entry(i).Active) {
        text = "x";
        value = 0;
        s.Error(at ? Msg::VarExpected : Msg::ConstExpected);
        if (unknown)
            *unknown = true;
        return TypeCode::None;
    }
    const SymbolEntry &e = table.entry(i);
    const bool constant = e.Kind == SymbolKind::Constant || e.Kind == SymbolKind::EnumValue;
    // In the VAR section a variable is allowed too, because its value in the symbol table is its
    // address, which is known at compile time. Elsewhere it is reported, but its value is still
    // used.
    const bool allowed =
        constant || (s.Parser.Section == Tok::Var && e.Kind == SymbolKind::Variable);
    if (!allowed)
        s.Error(Msg::NumberLowerExpected);
    value = e.Value;
    text = name;
    TypeCode type = e.Kind == SymbolKind::EnumValue ? TypeCode::EnumVar : e.TypeCode;
    // More text follows, so the operand is read again from its start as an expression. The name
    // stays as the text if the value did not change: with N = 4, "N]" keeps "N", while "N+1" gives
    // the value 5 and the text "5".
    if (Ch(s) != ';') {
        s.reader.SetSourcePos(start);
        ResetConstState(s);
        const TypeCode t = SimpleExpression(s, TypeCode::None);
        if (s.Parser.ConstValue != value) {
            value = s.Parser.ConstValue;
            text = std::to_string(value);
            type = t;
        }
    }
    return type;
}

SimpleConst ParseSimpleConst(CompileSession &s)
{
    SimpleConst c;
    s.scanner.SkipNewLines();
    bool negate = false;
    if (Ch(s) == '-') {
        negate = true;
        Advance(s);
    }
    // These characters open a character or string literal, and the length of the result decides
    // the type: one character makes a Char constant, more make a String.
    if (Ch(s) == '\'' || Ch(s) == '#' || Ch(s) == '^') {
        const std::string literal = ParseStringLiteral(s);
        if (literal.empty()) {
            s.Error(Msg::StringOrCharExpected);
            c.type = TypeCode::Char;
            // After the error an empty literal counts as the character with code 0, so the
            // declaration can still be completed.
            c.text = "000H";
            return c;
        }
        if (literal.size() == 1) {
            const int code = static_cast<unsigned char>(literal[0]);
            c.type = TypeCode::Char;
            c.value = code;
            // Printable characters keep their quotes in the generated text and others are written
            // as hexadecimal codes: code 13 becomes "00DH".
            c.text = (code >= 32 && code <= 126) ? "'" + literal + "'" : HexDigits(code, 3) + "H";
            return c;
        }
        auto &texts = s.Parser.StringConsts;
        c.type = TypeCode::String;
        c.text = literal;
        if (static_cast<int>(texts.size()) >= maxStringConstants) {
            s.Error(Msg::TooManyStringConstants, maxStringConstants);
            // The table is full. The text is kept but has no number, and the flag stops
            // finishUntypedConst from writing an EQU line for it.
            c.notStored = true;
            return c;
        }
        texts.push_back(literal);
        // Strings are numbered from 1 in the order they are stored, so 0 does not refer to a text.
        c.value = static_cast<int32_t>(texts.size());
        return c;
    }
    bool unknown = false;
    ParseConstOperand(s, c.text, c.value, &unknown);
    if (unknown) {
        c.unknown = true;
        skipEntry(s);
        return c;
    }
    if (negate) {
        c.text = "-" + c.text;
        // The negation is done unsigned, because negating the smallest signed value would
        // overflow.
        c.value = static_cast<int32_t>(0u - static_cast<uint32_t>(c.value));
    }
    // The lower 16 bits decide the type: 255 is a byte constant and 256 a word constant. A small
    // negative value such as -1 has the low half $FFFF and so becomes a word constant.
    c.type = (c.value & 0xFFFF) < 256 ? TypeCode::ByteConst : TypeCode::WordConst;
    return c;
}

void ConstDecl(CompileSession &s, const std::string &name)
{
    const bool duplicate = checkNewName(s, name);
    // A colon or an address bracket introduces a typed constant, which becomes a variable with an
    // initial value or an array constant.
    if (Ch(s) == ':' || Ch(s) == '[') {
        typedConst(s, name, duplicate);
        return;
    }
    SimpleConst c;
    if (Ch(s) == '=') {
        Advance(s);
        c = ParseSimpleConst(s);
        if (c.unknown)
            return;
    } else {
        // A constant needs its value: the name alone is reported and keeps 0.
        s.Error(Msg::QuotedExpected, '=');
        c.text = "0";
        // The rest of the entry is passed over, and the name is still entered with value 0, so
        // later uses do not each raise an undefined-name error.
        skipEntry(s);
    }
    finishUntypedConst(s, name, duplicate, c, TypeCode::None, 0, 0);
}

void VarDecl(CompileSession &s, const std::string &firstName)
{
    // The type stands behind the list of names but is needed to give each of them an address. The
    // entry is therefore read twice: for "A, B: BYTE;" first the type after the colon, then, from
    // this position, A and B.
    const SourcePos afterFirst = s.reader.SavePos();
    if (!advanceToColon(s)) {
        s.Error(Msg::QuotedExpected, ':');
        return;
    }
    TypeSpec t = readType(s);
    if (t.failed) {
        skipEntry(s);
        return;
    }
    if (s.EepromFlag) {
        // The type is changed to its EEPROM form once, before the names are read, so each name is
        // declared with it.
        const TypeCode e = eepromType(t.type);
        if (e == TypeCode::None) {
            s.Error(Msg::EepromTypeExpected);
            skipEntry(s);
            return;
        }
        t.type = e;
    }
    s.reader.SetSourcePos(afterFirst);
    std::string name = firstName;
    for (;;) {
        if (!varName(s, name, t))
            return;
        // The colon ends the names. The type behind it has already been read, so the rest is
        // skipped up to the semicolon.
        if (Ch(s) == ':') {
            skipEntry(s);
            return;
        }
        if (Ch(s) != ',') {
            s.Error(Msg::CommaOrColonExpected);
            skipEntry(s);
            return;
        }
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        // A list may run over several lines; each new line gets its own marker in the debug
        // records.
        if (s.scanner.SkipNewLines())
            s.AppendMarker(DebugKind::VarEntry);
        s.scanner.GetIdent();
        name = s.scanner.Word;
    }
}

void DeclEntry(CompileSession &s)
{
    const Tok section = s.Parser.Section;
    s.AppendMarker(section == Tok::Const ? DebugKind::ConstEntry : DebugKind::VarEntry);
    ReadKeyword(s);
    // A keyword here ends the section: it becomes the current section and no entry is declared.
    if (s.Parser.Token != Tok::None) {
        s.Parser.Section = s.Parser.Token;
        return;
    }
    // ReadKeyword has set the token to None for an ordinary name, so it is put back to the
    // section's own word while the entry is compiled.
    s.Parser.Token = section;
    const std::string name = s.scanner.Word;
    if (section == Tok::Const)
        ConstDecl(s, name);
    else
        VarDecl(s, name);
    s.scanner.ExpectChar(';');
}

void TypeEntry(CompileSession &s)
{
    CoreState &core = s.Core;
    s.AppendMarker(DebugKind::SourceLine);
    ReadKeyword(s);
    if (s.Parser.Token != Tok::None) {
        s.Parser.Section = s.Parser.Token;
        return;
    }
    s.AppendMarker(DebugKind::TypeEntry);
    const std::string first = s.scanner.Word;
    const SourcePos afterFirst = s.reader.SavePos();
    // The names are passed over to find the equals sign, since what follows it decides between an
    // enumeration and a list of names for one type.
    while (Ch(s) != '=' && Ch(s) != ';')
        s.reader.NextChar();
    if (Ch(s) != '=') {
        s.Error(Msg::CommaOrEqualExpected);
        s.scanner.ExpectChar(';');
        return;
    }
    Advance(s);
    SessionMessages messages(s);
    if (Ch(s) == '(') {
        // An enumeration: its members are byte constants numbered from 0.
        CheckReservedName(messages, first);
        // The number ties the members to their type: both are entered with it as Info2. Only its
        // low 8 bits are kept, so it repeats after 256 enumerations.
        const int id = ++s.Parser.EnumCount & 0xFF;
        Advance(s);
        int ordinal = -1;
        do {
            if (Ch(s) == ',')
                Advance(s);
            s.scanner.GetIdent();
            ++ordinal;
            const std::string member = s.scanner.Word;
            enterDeclared(s, member, SymbolKind::EnumValue, TypeCode::None, ordinal, TypeCode::None,
                          id);
            EmitConstEqu(s.Asm, core.Strings, messages, member, TypeCode::ByteConst,
                         hex3Text(ordinal));
        } while (Ch(s) == ',');
        s.scanner.ExpectChar(')');
        // The ordinals must fit a byte, so 256 members numbered 0 to 255 are the most that pass.
        if (ordinal > 255)
            s.Error(Msg::EnumerationTooLarge);
        // The type is entered after its members, with the last ordinal as its value: (RED, GREEN,
        // BLUE) numbers them 0, 1 and 2 and gives the type the value 2.
        enterDeclared(s, first, SymbolKind::Type, TypeCode::Enum, ordinal, TypeCode::None, id);
        s.scanner.ExpectChar(';');
        return;
    }
    TypeSpec t = readType(s);
    if (t.failed || t.type == TypeCode::None) {
        if (!t.failed)
            s.Error(Msg::TypeExpected);
        skipEntry(s);
        s.scanner.ExpectChar(';');
        return;
    }
    const SourcePos afterType = s.reader.SavePos();
    // As in VarDecl, the type is known now and the reader returns to the names. The position
    // behind the type was saved so that parsing can resume there.
    s.reader.SetSourcePos(afterFirst);
    std::string name = first;
    for (;;) {
        if (checkNewName(s, name))
            s.Error(Msg::DuplicateDeclaration, name);
        // The value is 0 because a type has no address. The bounds are copied so that TypeIdent
        // can hand them to variables declared with this name.
        SymbolEntry *e = enterDeclared(s, name, SymbolKind::Type, t.type, 0, t.info1, t.info2);
        e->Low = t.low;
        e->High = t.high;
        if (Ch(s) == '=')
            break;
        if (Ch(s) != ',') {
            s.Error(Msg::CommaOrEqualExpected);
            break;
        }
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        if (s.scanner.SkipNewLines())
            s.AppendMarker(DebugKind::TypeEntry);
        s.scanner.GetIdent();
        name = s.scanner.Word;
    }
    // The names are done; the reader jumps over the type, which was read earlier, to the closing
    // semicolon.
    s.reader.SetSourcePos(afterType);
    s.scanner.ExpectChar(';');
}

} // namespace lumex
