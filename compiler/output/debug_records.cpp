// The debug-record list: appending and dropping records, counting the symbol records.
#include "compiler/output/debug_records.h"

namespace lumex {

// Keeps the records in event order, with a running count of the symbol kinds beside them. The
// adding methods take a stamped record from NewDebugRecord, then set its kind and raise the count;
// dropping lowers it by the same kind test.
bool IsDebugSymbolKind(DebugKind kind)
{
    using enum DebugKind;
    return kind == Constant || kind == Variable || kind == Procedure || kind == Function ||
           kind == CodeLabel || kind == LibraryLabel;
}

bool IsDebugMarkerKind(DebugKind kind)
{
    // Relies on the markers being numbered without a gap, 126 to 135; label kinds 124 and 125 fall
    // just below.
    return kind >= DebugKind::SourceLine && kind <= DebugKind::Directive;
}

DebugRecordList::DebugRecordList(std::function<DebugPosition()> position)
    : m_position(std::move(position))
{
    m_records.reserve(InitialCapacity);
}

void DebugRecordList::setPositionSource(std::function<DebugPosition()> position)
{
    m_position = std::move(position);
}

DebugRecord &DebugRecordList::NewDebugRecord()
{
    DebugRecord &record = m_records.emplace_back();
    // Calling an empty std::function would throw, so without a source the position stays zero.
    if (m_position) {
        const DebugPosition at = m_position();
        record.asmLine = at.asmLine;
        record.fileIndex = at.fileIndex;
        record.line = at.line;
    }
    return record;
}

void DebugRecordList::AddDebugRecord(DebugKind kind)
{
    NewDebugRecord().kind = kind;
    if (IsDebugSymbolKind(kind))
        ++m_symbolCount;
}

void DebugRecordList::AddDebugLabel(const std::string &name, DebugKind kind)
{
    AddDebugSymbol(name, kind, 0, 0);
}

void DebugRecordList::AddDebugSymbol(const std::string &name, DebugKind kind, int type,
                                     int32_t value)
{
    DebugRecord &record = NewDebugRecord();
    record.name = name;
    record.kind = kind;
    // Only the low 8 bits are kept: 256 would become 0.
    record.type = static_cast<uint8_t>(type);
    record.value = value;
    if (IsDebugSymbolKind(kind))
        ++m_symbolCount;
}

void DebugRecordList::DropLastDebugRecord()
{
    if (m_records.empty())
        return;
    // The kind must be read before pop_back destroys the record.
    if (IsDebugSymbolKind(m_records.back().kind))
        --m_symbolCount;
    m_records.pop_back();
}

void DebugRecordList::clear()
{
    m_records.clear();
    // clear() alone would keep the capacity.
    m_records.shrink_to_fit();
    m_symbolCount = 0;
}

} // namespace lumex
