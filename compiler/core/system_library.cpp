// The system library's preset table and the IMPORT and DEFINE actions.
#include "compiler/core/system_library.h"

#include "compiler/core/device_description.h"
#include "compiler/output/message_table.h"

#include <array>

namespace lumex {
namespace {

// One parameter of a library routine: kind Variable (value) or VarParam and a type (Any
// accepts every operand).
struct PresetParam {
    SymbolKind kind;
    TypeCode type;
};

// One preset symbol before it enters the table: `visible` becomes the record's Active flag and
// `referenced` its Referenced flag. Only the first `paramCount` slots of `params` mean anything;
// the array has room for three because no preset routine takes more.
struct PresetRow {
    std::string_view name;
    SymbolKind kind;
    TypeCode type;
    int32_t value;
    bool visible;
    bool referenced;
    uint8_t paramCount;
    std::array<PresetParam, 3> params;
};

constexpr PresetParam valueOf(TypeCode type) { return {SymbolKind::Variable, type}; }

// Run-time cells are bytes that start with value 0. `name` is only a view, so a row built from a
// temporary string, as the numbered cells are, must be used within the same expression.
constexpr PresetRow cell(std::string_view name, bool visible, bool referenced)
{
    return {name, SymbolKind::Variable, TypeCode::Byte, 0, visible, referenced, 0, {}};
}
constexpr PresetRow constant(std::string_view name, int32_t value, bool visible)
{
    return {name, SymbolKind::Constant, TypeCode::Byte, value, visible, false, 0, {}};
}
// The value given here is the default that stays in force until a DEFINE replaces it: -1 marks a
// module as not set, while STACKSIZE starts at 6.
constexpr PresetRow module(std::string_view name, TypeCode type, int32_t value, bool visible)
{
    return {name, SymbolKind::LibModule, type, value, visible, false, 0, {}};
}
// Parameters start invisible, so a program can name one only after the IMPORT of the module it
// belongs to: LCDPORT shows LCD_ROWS, SERPORT shows RXBUFF and TXBUFF.
constexpr PresetRow parameter(std::string_view name, int32_t value, bool referenced)
{
    return {name, SymbolKind::LibParam, TypeCode::None, value, false, referenced, 0, {}};
}
constexpr PresetRow routine(std::string_view name, SymbolKind kind, TypeCode type, bool visible,
                            uint8_t count, std::array<PresetParam, 3> params = {})
{
    return {name, kind, type, 0, visible, true, count, params};
}

// The fixed part of the preset table in order; the numbered buffer and channel cells follow
// at their places (see PresetSystemSymbols).
// clang-format off
constexpr PresetRow presetRows[] = {
    cell("_SAVEW", true, true),     cell("_SAVES", true, true),     cell("_SAVPCL", true, true),
    cell("_ACCAHI", true, true),    cell("_ACCALO", true, true),    cell("_ACCBHI", true, true),
    cell("_ACCBLO", true, true),    cell("_ACCCHI", true, true),    cell("_ACCCLO", true, true),
    cell("_ACCDHI", true, true),    cell("_ACCDLO", true, true),
    cell("_I2CADR", false, false),
    cell("$_ACCAHI", false, true),  cell("$_ACCALO", false, true),  cell("$_ACCBHI", false, true),
    cell("$_ACCBLO", false, true),  cell("$_ACCCHI", false, true),  cell("$_ACCCLO", false, true),
    cell("$_ACCDHI", false, true),  cell("$_ACCDLO", false, true),  cell("$_FLAGS", false, true),
    constant("_STACK", 0, true),    constant("_STKPTR", 4, true),
    cell("FLAGS", true, true),
    constant("INTFLAG", 7, true),   constant("_CARRY", 6, true),    constant("_SIGN", 5, true),
    constant("_WAITLCD", 4, true),  constant("_POINT", 3, true),    constant("_NEGATIVE", 2, true),
    {"PWMPORT1", SymbolKind::Variable, TypeCode::Byte, 21, false, false, 0, {}},
    {"PWMPORT2", SymbolKind::Variable, TypeCode::Byte, 27, false, false, 0, {}},
    module("PWMPORT", TypeCode::None, -1, false), module("SYSTICK", TypeCode::None, -1, false),
    module("PROCCLOCK", TypeCode::Word, -1, true), module("STACKSIZE", TypeCode::Word, 6, true),
    routine("MDELAY", SymbolKind::Procedure, TypeCode::None, true, 1, {valueOf(TypeCode::Word)}),
    routine("SOUND", SymbolKind::Procedure, TypeCode::None, true, 3,
            {valueOf(TypeCode::Bit8), valueOf(TypeCode::Word), valueOf(TypeCode::Word)}),
    routine("UDELAY", SymbolKind::Procedure, TypeCode::None, true, 1, {valueOf(TypeCode::Byte)}),
    cell("TIMER", false, true),
    cell("_TICKVAR1", true, true),
    constant("TIMFLAG", 0, false),  constant("TMR0INT", 1, true),
    module("SWITCHP", TypeCode::None, -1, false),
    routine("INP_STABLE", SymbolKind::Function, TypeCode::Boolean, false, 1,
            {valueOf(TypeCode::Byte)}),
    routine("INP_RAISE", SymbolKind::Function, TypeCode::Boolean, false, 1,
            {valueOf(TypeCode::Byte)}),
    cell("_NEWP", false, true),     cell("_OLDP", false, true),
    cell("PORT_STABLE", false, true), cell("_CHANGEP", false, true),
    module("LCDPORT", TypeCode::None, -1, false),
    routine("LCDOUT", SymbolKind::Procedure, TypeCode::Byte, false, 1, {valueOf(TypeCode::Byte)}),
    routine("LCDINP", SymbolKind::Function, TypeCode::Byte, false, 0),
    routine("LCDCTRL", SymbolKind::Procedure, TypeCode::Byte, false, 1, {valueOf(TypeCode::Byte)}),
    routine("LCDSTAT", SymbolKind::Function, TypeCode::Boolean, false, 0),
    parameter("LCD_ROWS", -1, false),
    module("I2CPORT", TypeCode::None, -1, false),
    parameter("I2CCLK", -1, false), parameter("I2CDAT", -1, false),
    routine("I2COUT", SymbolKind::Function, TypeCode::Boolean, false, 3,
            {valueOf(TypeCode::Byte), valueOf(TypeCode::Byte), valueOf(TypeCode::Any)}),
    routine("I2CINP", SymbolKind::Function, TypeCode::Boolean, false, 3,
            {valueOf(TypeCode::Byte), valueOf(TypeCode::Byte),
             PresetParam{SymbolKind::VarParam, TypeCode::Any}}),
    routine("I2CSTAT", SymbolKind::Function, TypeCode::Boolean, false, 1,
            {valueOf(TypeCode::Byte)}),
    module("SERPORT", TypeCode::None, -1, false),
    routine("SERINP", SymbolKind::Function, TypeCode::Byte, false, 0),
    routine("SEROUT", SymbolKind::Procedure, TypeCode::Byte, false, 1, {valueOf(TypeCode::Byte)}),
    routine("SERSTAT", SymbolKind::Function, TypeCode::Boolean, false, 0),
    parameter("RXBUFF", 0, true),   parameter("TXBUFF", 0, true),
    cell("_RXINP", false, true),    cell("_RXOUTP", false, true),   cell("_TXINP", false, true),
    cell("_TXOUTP", false, true),   cell("_TXCOUNT", false, true),
    module("ADCPORT", TypeCode::None, -1, false),
    routine("GETADC", SymbolKind::Function, TypeCode::Byte, false, 1, {valueOf(TypeCode::Byte)}),
};
// clang-format on

constexpr int rxCells = 32;
// This is both the number of _TXBUFF cells entered in the table and the largest TXBUFF value
// accepted. One constant serves both, so an accepted size cannot ask for a cell that was not
// entered.
constexpr int txCells = 16;
constexpr int adcCells = 8;

// Relies on enter() leaving SymbolCount at the record it has just filled, because the flags and
// parameters are added to that record afterwards.
void enterRow(SymbolTable &table, const PresetRow &row)
{
    table.enter(row.name, row.kind, row.type, row.value, TypeCode::None, 0, 0);
    SymbolEntry &e = table.entry(table.SymbolCount);
    e.Active = row.visible;
    e.Referenced = row.referenced;
    for (int i = 0; i < row.paramCount; ++i) {
        SymbolEntry p;
        p.Kind = row.params[i].kind;
        p.TypeCode = row.params[i].type;
        e.Params.push_back(p);
    }
}

// SetVisible ignores unknown names, so a name in one of these lists that differs from the preset
// table is skipped without a message. Keep both spellings in step.
void makeVisible(SymbolTable &table, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        SetVisible(table, name, true);
}

// Numbering starts at 1, so a count of 3 with "_ADCCHAN" shows _ADCCHAN1 to _ADCCHAN3, and a count
// of 0 shows nothing.
void showNumbered(SymbolTable &table, std::string_view prefix, int count)
{
    for (int k = 1; k <= count; ++k)
        SetVisible(table, std::string(prefix) + std::to_string(k), true);
}

} // namespace

void PresetSystemSymbols(SymbolTable &table)
{
    for (const PresetRow &row : presetRows) {
        enterRow(table, row);
        // The buffer cells must come directly after _TXCOUNT and before ADCPORT, since the order
        // of the table also decides where visible cells land in RAM.
        if (row.name == "_TXCOUNT") {
            // Entered from the highest number down: cells are placed from the top of DATA
            // downwards, so this order makes the address rise with the number. With RXBUFF set to
            // 8, only _RXBUFF8 to _RXBUFF1 are visible, and _RXBUFF1 gets the lowest address of
            // the eight.
            for (int k = rxCells; k >= 1; --k)
                enterRow(table, cell("_RXBUFF" + std::to_string(k), false, true));
            for (int k = txCells; k >= 1; --k)
                enterRow(table, cell("_TXBUFF" + std::to_string(k), false, true));
        }
    }
    // The channels run upwards, unlike the buffers, so _ADCCHAN1 gets the highest address of the
    // group.
    for (int k = 1; k <= adcCells; ++k)
        enterRow(table, cell("_ADCCHAN" + std::to_string(k), false, true));

    // Records count from 1, which leaves index 0 free as FindSymbol's "not found" result; the last
    // valid index is symbolTableSize itself.
    for (int i = table.SymbolCount + 1; i <= symbolTableSize; ++i) {
        table.entry(i) = SymbolEntry{};
        table.entry(i).Value = -1;
    }
    // One empty record separates the presets from the program's own names.
    ++table.SymbolCount;
}

// A result of -1 can mean either an unknown name or a module that was never given a value.
// Visibility is not considered, so the default of a module that was not imported is returned as
// well.
int32_t LibraryValue(SymbolTable &table, std::string_view name)
{
    const int i = table.FindSymbol(name);
    return i == 0 ? -1 : table.entry(i).Value;
}

bool IsVisible(SymbolTable &table, std::string_view name)
{
    const int i = table.FindSymbol(name);
    return i != 0 && table.entry(i).Active;
}

void SetVisible(SymbolTable &table, std::string_view name, bool visible)
{
    const int i = table.FindSymbol(name);
    if (i != 0)
        table.entry(i).Active = visible;
}

// Marks the module visible first, then shows its companions or, when the device lacks the
// hardware, takes the visibility back and reports the error. Names without a branch below only
// become visible themselves.
void ImportLibModule(SymbolTable &table, const DeviceValues &device, std::string_view name,
                     CoreMessages &messages)
{
    const int i = table.FindSymbol(name);
    if (i == 0) {
        messages.Error(Msg::UndefinedImport, name);
        return;
    }
    SymbolEntry &e = table.entry(i);
    // A duplicate is reported but the import still runs to its end. Names that are visible from
    // the start, such as PROCCLOCK and STACKSIZE, get this message on their first IMPORT.
    if (e.Active)
        messages.Error(Msg::DuplicateImport, name);
    e.Active = true;

    const std::string key = SymbolKey(name);
    if (key == "PWMPORT1" || key == "PWMPORT2") {
        // Each is the duty register of its CCP module, a fixed address.
        if (device.CcpCount >= (key == "PWMPORT1" ? 1 : 2)) {
            // Both PWM modules share the one PWMPORT setting, so importing either of them makes it
            // available to DEFINE. With a CcpCount of 1, PWMPORT1 is accepted and PWMPORT2 is
            // refused.
            makeVisible(table, {"PWMPORT"});
        } else {
            e.Active = false;
            messages.Error(Msg::NoCcpModule, key);
        }
    } else if (key == "SYSTICK") {
        makeVisible(table, {"TIMER", "TIMFLAG"});
    } else if (key == "LCDPORT") {
        makeVisible(table, {"LCDOUT", "LCDCTRL", "LCDINP", "LCDSTAT", "LCD_ROWS"});
    } else if (key == "SWITCHP") {
        makeVisible(table,
                    {"_NEWP", "_OLDP", "PORT_STABLE", "_CHANGEP", "INP_STABLE", "INP_RAISE"});
    } else if (key == "I2CPORT") {
        makeVisible(table, {"I2CINP", "I2CSTAT", "I2COUT", "I2CCLK", "I2CDAT", "_I2CADR"});
        // _I2CADR is the only cell preset as not referenced, so the flag has to be set here along
        // with its visibility. The lookup result is used unchecked because the preset table always
        // contains the name.
        table.entry(table.FindSymbol("_I2CADR")).Referenced = true;
    } else if (key == "SERPORT") {
        if (device.HasUart) {
            // Only the routines and the two size parameters appear here. The buffer cells and
            // their index cells stay hidden until DEFINE gives RXBUFF or TXBUFF a size.
            makeVisible(table, {"SERINP", "SEROUT", "SERSTAT", "RXBUFF", "TXBUFF"});
        } else {
            e.Active = false;
            messages.Error(Msg::NoSerialPort);
        }
    } else if (key == "ADCPORT") {
        if (device.HasAdc) {
            makeVisible(table, {"GETADC"});
        } else {
            e.Active = false;
            messages.Error(Msg::NoAdc);
        }
    }
}

void DefineLibParam(SymbolTable &table, const DeviceValues &device, int index, int32_t value,
                    CoreMessages &messages)
{
    SymbolEntry &e = table.entry(index);
    // The value is stored before the checks, so one that is reported as an error below stays in
    // the table; only a STACKSIZE under 1 is replaced. PROCCLOCK, SYSTICK and other names without
    // a branch are stored with no check here.
    e.Value = value;
    const std::string name = e.Name;

    if (name == "STACKSIZE") {
        // Equality is already too much: with DataStart 12 and DataEnd 79 the difference is 67, so
        // 66 passes and 67 is fatal.
        if (value >= device.DataEnd - device.DataStart)
            messages.FatalError(Msg::StackExceedsRam);
        // Sizes 1 and 2 draw the warning but are kept; 0 and negative sizes draw the same warning
        // and become 4.
        if (value < 3) {
            messages.Warning(Msg::StackTooSmall);
            if (value < 1)
                e.Value = 4;
        }
    } else if (name == "I2CPORT") {
        if (value < 0 || value > 20)
            messages.Error(Msg::IllegalPortAdr);
    } else if (name == "I2CCLK" || name == "I2CDAT") {
        if (value < 0 || value > 7)
            messages.Error(Msg::IllegalBitAdr);
    } else if (name == "ADCPORT") {
        // More channels than there are cells is not an error here: a value of 12 shows all eight
        // cells, while the stored value remains 12.
        if (device.HasAdc && value >= 1)
            showNumbered(table, "_ADCCHAN", value < adcCells ? value : adcCells);
    } else if (name == "RXBUFF") {
        // 0 means no receive buffer and is accepted without showing any cell; otherwise the size
        // must be 4 to 32. A rejected size such as 3 leaves the cells hidden, so they take no RAM.
        if (value != 0 && (value < 4 || value > rxCells)) {
            messages.Error(Msg::RxBuffExpected);
        } else if (value >= 1) {
            showNumbered(table, "_RXBUFF", value);
            makeVisible(table, {"_RXINP", "_RXOUTP"});
        }
    } else if (name == "TXBUFF") {
        // Follows the receive rule with an upper limit of 16. The transmit side also needs
        // _TXCOUNT, which has no counterpart among the receive cells.
        if (value != 0 && (value < 4 || value > txCells)) {
            messages.Error(Msg::TxBuffExpected);
        } else if (value >= 1) {
            showNumbered(table, "_TXBUFF", value);
            makeVisible(table, {"_TXINP", "_TXOUTP", "_TXCOUNT"});
        }
    } else if (name == "LCD_ROWS") {
        if (value != 1 && value != 2 && value != 4)
            messages.Error(Msg::LcdRowsExpected);
    }
}

} // namespace lumex
