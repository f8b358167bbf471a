// The interrupt service of the program frame: the save of the scratch cells (all of them on
// devices with more than 50 bytes of DATA, on smaller ones those the INTERRUPT procedure can
// change), the system tick (reload, flags, TIMER, switch debouncing, A/D channel scanning),
// the serial transmit and receive buffers, the jump to the user's INTERRUPT procedure, and
// the exit that restores what the entry saved.
#include "compiler/emit/interrupt_service.h"

#include "compiler/core/memory_map.h"
#include "compiler/core/system_library.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/equ_listing.h"
#include "compiler/emit/program_frame.h"
#include "compiler/emit/scratch_use.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/output/message_table.h"
#include "compiler/rtl/core_library.h"
#include "compiler/rtl/run_time_library.h"

#include <cstdlib>
#include <sstream>

namespace lumex {

namespace {

bool bigDataArea(const CoreState &core) { return core.Device.DataEnd - core.Device.DataStart > 50; }

std::string cellName(std::size_t cell)
{
    return cell == FlagsCell ? std::string("Flags") : std::string("_") + AccumulatorCells[cell];
}

// The scratch cells the INTERRUPT procedure, the routines it calls and the library routines
// they reach may change. The library is written after the interrupt service, so its text is
// scanned here from a second writing that goes nowhere.
ScratchCells interruptScratch(const AsmWriter &out, CoreState &core)
{
    if (!core.Routine.interruptDeclared)
        return {};
    AsmWriter scan;
    std::ostringstream sink;
    scan.attach(sink);
    scan.RomEnd = out.RomEnd;
    scan.ProgramWordCount = out.ProgramWordCount;
    scan.LabelCounter = out.LabelCounter; // the library's own label names
    scan.Scratch = ScratchUse(true);
    EmitLibrary(scan, core.Library, LibraryConfigFor(core));
    return out.Scratch.reachable("INTERRUPT", &scan.Scratch);
}

// Large devices keep the shadow cells among the system cells. A small one has no room to
// spare for them there: the cells the INTERRUPT procedure needs are taken above the user
// variables, with their EQU lines. Returns the cells that are saved (none when DATA is full,
// which is reported).
ScratchCells placeShadowCells(EmitContext &cx, const ScratchCells &cells)
{
    CoreState &core = cx.core;
    int32_t address = 0;
    if (!AllocateLateData(core.Map, core.Consts.StackSize, static_cast<int32_t>(cells.count()),
                          address)) {
        cx.messages.Error(Msg::NoDataForInterrupt);
        return {};
    }
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (!cells.test(cell))
            continue;
        const std::string name =
            cell == FlagsCell ? "$_FLAGS" : std::string("$_") + AccumulatorCells[cell];
        EmitVarEqu(cx.out, name, TypeCode::Byte, "$" + HexDigits(address++, 3));
    }
    return cells;
}

void saveScratch(AsmWriter &out, const ScratchCells &cells, bool save)
{
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (!cells.test(cell))
            continue;
        const std::string plain = cellName(cell);
        const std::string shadow = "$" + (cell == FlagsCell ? std::string("_Flags") : plain);
        out.EmitOp("movf", (save ? plain : shadow) + ", w");
        out.EmitOp("movwf", save ? shadow : plain);
    }
}

void switchDebounce(AsmWriter &out, int32_t port)
{
    out.EmitOp("movf", Hex3(port) + ", w");
    out.EmitOp("movwf", "_NEWP");
    out.EmitOp("andwf", "_OLDP, w");
    out.EmitOp("movwf", "_OLDP");
    out.AsmLine(";");
    out.EmitOp("xorwf", "PORT_STABLE");
    out.EmitOp("andwf", "PORT_STABLE, w");
    out.EmitOp("iorwf", "_CHANGEP");
    out.AsmLine(";");
    out.EmitOp("movf", "_OLDP, w");
    out.EmitOp("movwf", "PORT_STABLE");
    out.EmitOp("movf", "_NEWP, w");
    out.EmitOp("movwf", "_OLDP");
    out.AsmLine(";");
    out.AsmLine(";");
}

// Each tick stores the finished conversion into the cell of its channel and moves the
// converter on to the next channel; _ADCCHAN1 .. _ADCCHANn lie at falling addresses.
void adcScan(EmitContext &cx)
{
    CoreState &core = cx.core;
    AsmWriter &out = cx.out;
    const int32_t n = core.Consts.AdcPort;
    const std::string a0 = Hex3(core.Device.AdcParams[0]);
    const std::string ar = Hex3(core.Device.AdcParams[2]);
    if (n == 1) {
        out.EmitOp("bcf", "3, 5");
        out.EmitOp("movf", ar + ", w");
        out.EmitOp("movwf", "_ADCCHAN1");
        out.EmitOp("bsf", a0 + ", 2");
        return;
    }
    const std::string l1 = out.NewLocalLabel(), l2 = out.NewLocalLabel();
    out.EmitOp("bcf", "3, 5");
    out.EmitOp("movf", a0 + ", w");
    EmitPush8(cx);
    out.EmitOp("rrf", stackCell);
    out.EmitOp("rrf", stackCell);
    out.EmitOp("rrf", stackCell);
    out.EmitOp("movlw", "07h");
    out.EmitOp("andwf", stackCell);
    out.EmitXPageNearBoundary(l1);
    out.EmitOp("btfss", statusZ);
    out.EmitOp("goto", l1);
    out.EmitOp("movlw", Hex3(n));
    out.EmitOp("movwf", stackCell);
    out.EmitLabel(l1, false);
    out.EmitOp("movlw", "_ADCCHAN1+2");
    out.EmitOp("subwf", stackCell);
    out.EmitOp("comf", stackCell);
    out.EmitOp("movf", "_STKPTR, w");
    out.EmitOp("movwf", "_TICKVAR1");
    out.EmitOp("movf", stackToW);
    out.EmitOp("movwf", "_STKPTR");
    out.EmitOp("movf", ar + ", w");
    out.EmitOp("movwf", stackCell);
    out.EmitOp("bsf", a0 + ", 2");
    out.EmitOp("movf", "_TICKVAR1, w");
    out.EmitOp("movwf", "_STKPTR");
    out.EmitOp("movf", a0 + ", w");
    out.EmitOp("addlw", "04h");
    if (n == 2 || n == 4 || n == 8) {
        out.EmitOp("andlw", n == 2 ? "08h" : n == 4 ? "18h" : "38h");
        out.EmitOp("movwf", stackCell);
    } else {
        out.EmitOp("andlw", "38h");
        out.EmitOp("movwf", stackCell);
        out.EmitOp("movlw", Hex3(8 * n));
        out.EmitOp("subwf", stackToW);
        out.EmitOp("movlw", "0");
        out.EmitXPageNearBoundary(l2);
        out.EmitOp("btfss", statusZ);
        out.EmitOp("goto", l2);
        out.EmitOp("movwf", stackCell);
    }
    out.EmitLabel(l2, false);
    for (int i = 0; i < 4; ++i)
        out.EmitOp("nop");
    out.EmitOp("movf", a0 + ", w");
    out.EmitOp("andlw", "0C7h");
    out.EmitOp("iorwf", stackToW);
    out.EmitOp("movwf", a0);
    out.EmitOp("INCF", "_STKPTR");
    out.AsmLine(";");
    out.AsmLine(";");
}

// Cycles from the timer overflow to the first instruction at 004h (gpsim's interrupt entry)
// and of the vector code WriteVectors puts there, up to and including its "goto $$INT".
constexpr int32_t interruptEntryCycles = 2;
int32_t vectorCycles(const AsmWriter &out) { return out.PageHandling() ? 9 : 6; }

// The value added to TMR0 on every tick. The addition keeps the counts TMR0 made since it
// overflowed, but the write clears the prescaler and holds the timer for two cycles: each
// tick loses the cycles the prescaler had counted plus those two. When one timer count more
// brings the tick nearer to its length, it is added too. `cycles`: from the overflow to the
// addwf, which reads TMR0.
std::string tickAddend(const CoreState &core, int32_t cycles)
{
    const TimerPrescale t = CalcTimerPrescale(core.Consts.ProcClock, core.Consts.SysTick);
    if (t.reload < 1 || t.reload >= 255)
        return core.Frame.tickReloadText;
    const int64_t divisor = int64_t{2} << t.index;
    const int64_t wanted = int64_t{core.Consts.ProcClock} * core.Consts.SysTick / 4000;
    const int64_t tick = divisor * (256 - t.reload) + cycles % divisor + 2;
    const bool oneMore = std::llabs(tick - divisor - wanted) < std::llabs(tick - wanted);
    return Hex3(t.reload + (oneMore ? 1 : 0));
}

void tickService(EmitContext &cx, bool flagsSaved, int32_t serviceStart)
{
    CoreState &core = cx.core;
    AsmWriter &out = cx.out;
    out.EmitXPageNearBoundary("$_INTSYS");
    out.EmitOp("btfss", intconT0IF);
    out.EmitOp("goto", "$_INTSYS");
    out.AsmLine(";");
    out.EmitOp("bcf", intconT0IF);
    // Every word from $$INT on takes one cycle (the btfss skips its goto and takes two); the
    // movlw and the bank selection follow.
    const int32_t cycles =
        interruptEntryCycles + vectorCycles(out) + (out.ProgramWordCount - serviceStart) + 2;
    out.EmitOp("movlw", tickAddend(core, cycles));
    out.EmitOp("bcf", "3, 5");
    // TMR0 has counted on since it overflowed: adding keeps those counts, so the time the
    // service takes to come here does not lengthen the tick.
    out.EmitOp("addwf", "01h");
    if (flagsSaved) // the restore on exit must not take the tick back
        out.EmitOp("bsf", "$_Flags, TimFlag");
    out.EmitOp("bsf", "Flags, TimFlag");
    out.EmitOp("bsf", "Flags, TMR0INT");
    out.EmitOp("movf", "TIMER, w");
    out.EmitOp("btfss", statusZ);
    out.EmitOp("decf", "TIMER");
    out.AsmLine(";");
    out.AsmLine(";");
    if (core.Consts.SwitchP > 0)
        switchDebounce(out, core.Consts.SwitchP);
    if (core.Consts.AdcPort > 0)
        adcScan(cx);
}

// One byte of a ring buffer through FSR at the buffer pointer: the cell `from` copied into
// `to` (one of them is _STACK, the buffer cell), FSR kept in _TICKVAR1 meanwhile.
void bufferAccess(AsmWriter &out, std::string_view pointer, std::string_view from,
                  std::string_view to)
{
    out.EmitOp("movf", "_STKPTR, w");
    out.EmitOp("movwf", "_TICKVAR1");
    out.EmitOp("movf", std::string(pointer) + ", w");
    out.EmitOp("movwf", "_STKPTR");
    out.EmitOp("movf", std::string(from) + ", w");
    out.EmitOp("movwf", to);
    out.EmitOp("movf", "_TICKVAR1, w");
    out.EmitOp("movwf", "_STKPTR");
}

// The buffer pointer moved on by one cell, back to `first` after the last of `size` cells;
// wrap and store are the two labels the step needs (taken by the caller, in its order).
void advanceBufferPointer(AsmWriter &out, std::string_view pointer, std::string_view first,
                          int32_t size, const std::string &wrap, const std::string &store)
{
    const std::string end = std::string(first) + " + " + std::to_string(size);
    out.EmitOp("incf", std::string(pointer) + ", w");
    out.EmitOp("sublw", end);
    out.EmitXPageNearBoundary(wrap);
    out.EmitOp("BTFSC", statusZ);
    out.EmitOp("goto", wrap);
    out.EmitOp("sublw", end);
    out.EmitXPageNearBoundary(store);
    out.EmitOp("goto", store);
    out.EmitLabel(wrap, false);
    out.EmitOp("movlw", first);
    out.EmitLabel(store, false);
    out.EmitOp("movwf", pointer);
}

// The next byte of the transmit buffer into TXREG (19h) when the transmitter is free (PIR1
// bit 4); with nothing left to send (_TXCOUNT 0) the transmit interrupt is switched off
// (PIE1 bit 4, in bank 1).
void transmitService(AsmWriter &out, int32_t size)
{
    const std::string t1 = out.NewLocalLabel(), t2 = out.NewLocalLabel(), t3 = out.NewLocalLabel(),
                      t4 = out.NewLocalLabel();
    out.EmitXPageNearBoundary(t4);
    out.EmitOp("btfss", "0Ch, 4");
    out.EmitOp("goto", t4);
    out.EmitOp("movf", "_TXCOUNT, w");
    out.EmitXPageNearBoundary(t1);
    out.EmitOp("BTFSS", statusZ);
    out.EmitOp("goto", t1);
    out.EmitOp("bsf", "3, 5");
    out.EmitOp("bcf", "0Ch, 4");
    out.EmitOp("bcf", "3, 5");
    out.EmitXPageNearBoundary(t4);
    out.EmitOp("goto", t4);
    out.EmitLabel(t1, false);
    bufferAccess(out, "_TXOUTP", stackCell, "19h");
    out.EmitOp("decf", "_TXCOUNT");
    advanceBufferPointer(out, "_TXOUTP", "_TXBUFF1", size, t2, t3);
    out.EmitLabel(t4, false);
}

// A received byte (RCREG, 1Ah, when PIR1 bit 5 is set) into the receive buffer.
void receiveService(AsmWriter &out, int32_t size)
{
    const std::string r1 = out.NewLocalLabel(), r2 = out.NewLocalLabel(), r3 = out.NewLocalLabel();
    // The block may stand just behind the page skip in page 1 while PCLATH still selects the
    // page of $$INT: its jumps select their page near the boundary, as the transmit side's do.
    out.EmitXPageNearBoundary(r3);
    out.EmitOp("btfss", "0Ch, 5");
    out.EmitOp("goto", r3);
    bufferAccess(out, "_RXINP", "1Ah", stackCell);
    advanceBufferPointer(out, "_RXINP", "_RXBUFF1", size, r1, r2);
    out.EmitLabel(r3, false);
}

} // namespace

void WriteInterruptService(EmitContext &cx)
{
    CoreState &core = cx.core;
    AsmWriter &out = cx.out;
    ScratchCells saved = ScratchCells().set();
    if (!bigDataArea(core)) {
        saved = interruptScratch(out, core);
        if (saved.any())
            saved = placeShadowCells(cx, saved);
    }
    out.SkipPageBoundary();
    out.AsmLine("; ============ Interrupt Service ============");
    out.EmitLabel("$$INT", true);
    const int32_t serviceStart = out.ProgramWordCount;
    saveScratch(out, saved, true);
    out.EmitOp("bcf", "Flags, TMR0INT");
    if (core.Consts.SysTick >= 1)
        tickService(cx, saved.test(FlagsCell), serviceStart);
    out.SkipPageBoundary();
    out.EmitLabel("$_INTSYS", false);
    const int32_t tx = LibraryValue(core.Symbols, "TXBUFF");
    const int32_t rx = LibraryValue(core.Symbols, "RXBUFF");
    if (tx > 0)
        transmitService(out, tx);
    out.SkipPageBoundary();
    if (rx > 0)
        receiveService(out, rx);
    out.SkipPageBoundary();
    if (core.Routine.interruptDeclared) {
        out.EmitXPage("INTERRUPT");
        out.EmitOp("goto", "INTERRUPT");
    }
    out.EmitLabel("$_INTEX", true);
    saveScratch(out, saved, false);
    if (out.PageHandling()) {
        out.EmitOp("movf", "_SAVPCL, w");
        out.EmitOp("movwf", "0Ah");
    }
    out.EmitOp("bsf", "Flags, INTFLAG");
    out.EmitOp("swapf", "_SAVES, w");
    out.EmitOp("movwf", "03h");
    out.EmitOp("swapf", "_SAVEW");
    out.EmitOp("swapf", "_SAVEW, w");
    out.EmitOp("retfie");
    out.BlankLine();
}

} // namespace lumex
