// The debug-record list: one record per event of a compile (a declared symbol, a generated
// label, a source line reached, an instruction written, a statement ended, ...), in the order
// the events happen. At the end of a complete run the .coa writer turns it into the symbol
// tables and the line table of the debug file (see coa_writer.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumex {

// Event kinds, numbered as the compiler has always numbered them (the symbol kinds share
// the symbol table's numbers). The first six name a symbol; the others are line markers, and
// the line table orders the markers of one line by their number.
enum class DebugKind : uint8_t {
    None = 0,
    Constant = 2,
    Variable = 3,
    Procedure = 13,
    Function = 25,
    CodeLabel = 124,    // a label of the generated code
    LibraryLabel = 125, // the entry label of a run-time library routine
    SourceLine = 126,   // a new source line reached (first marker)
    HeaderLine = 127,   // a device, import or define line of the program header
    TypeEntry = 128,    // one entry of a TYPE part
    ConstEntry = 129,   // one entry of a CONST part
    VarEntry = 130,     // one entry of a VAR part
    Instruction = 131,  // one instruction written
    CompileStart = 132, // start of the compile (133 carries the same flag)
    CompileStartAlt = 133,
    StatementEnd = 134, // end of a statement, block or routine
    Directive = 135,    // a compiler directive or an include file begun (last marker)
};

// True for the kinds that name a symbol (they go into the symbol tables).
bool IsDebugSymbolKind(DebugKind kind);
// True for the line markers SourceLine .. Directive (they go into the line table).
bool IsDebugMarkerKind(DebugKind kind);

struct DebugRecord {
    std::string name; // symbol or label name; empty for markers
    DebugKind kind = DebugKind::None;
    uint8_t type = 0;      // the symbol's type code (a routine's result type); 0 when none
    int32_t value = 0;     // a variable's address, a constant's value; 0 when none
    int32_t asmLine = 0;   // assembly-text lines written before the event
    int32_t fileIndex = 0; // slot in the file-name table (0 = main source)
    int32_t line = 0;      // source line of that file
};

// Where the compile stands when a record is made.
struct DebugPosition {
    int32_t asmLine = 0;
    int32_t fileIndex = 0;
    int32_t line = 0;
};

class DebugRecordList {
public:
    static constexpr size_t InitialCapacity = 10000; // grows beyond as needed

    // position tells where the compile stands; without one, records carry zeros.
    explicit DebugRecordList(std::function<DebugPosition()> position = {});

    void setPositionSource(std::function<DebugPosition()> position);

    // Appends a zeroed record carrying the current position and returns it (valid until the
    // next change of the list).
    DebugRecord &NewDebugRecord();
    // A record with a kind only (markers, and 131 for every instruction).
    void AddDebugRecord(DebugKind kind);
    // A generated label (124) or library label (125).
    void AddDebugLabel(const std::string &name, DebugKind kind);
    // A declaration or a marker with its type code and value.
    void AddDebugSymbol(const std::string &name, DebugKind kind, int type, int32_t value);
    // Removes the last record (a FORWARD declaration that is declared again later).
    void DropLastDebugRecord();

    // Records of the six symbol kinds in the list.
    int CodSymbolCount() const { return m_symbolCount; }
    const std::vector<DebugRecord> &records() const { return m_records; }
    // Frees the records (the end of a run).
    void clear();

private:
    std::vector<DebugRecord> m_records;
    std::function<DebugPosition()> m_position;
    int m_symbolCount = 0;
};

} // namespace lumex
