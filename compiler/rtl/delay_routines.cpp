// MDELAY (n milliseconds, 16-bit) and UDELAY (a byte count of short loops).
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include "compiler/emit/asm_text.h"

namespace lumex {

namespace {

// Instruction cycles of one MDELAY millisecond outside the inner loops (watchdog clear,
// loading the middle count, the outer count-down).
constexpr int32_t outerCycles = 5;

} // namespace

void WriteMDelay(LibraryText& t)
{
    const LibraryConfig& config = t.config();
    t.begin("MDELAY");
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.pop();
    t.op("MOVWF", "_ACCAHI");
    // A count of 0 waits nothing; a low byte of 0 needs no extra pass of the high byte
    // (the count-down below runs 256 passes of the low byte first).
    t.op("IORWF", "_ACCALO, w");
    t.op("BTFSC", "03h, 2");
    t.op("RETURN");
    t.op("MOVF", "_ACCALO, f");
    t.op("BTFSS", "03h, 2");
    t.op("INCF", "_ACCAHI");
    t.label("$MDELAY1");
    t.clearWatchdog();
    const int32_t passes = config.ProcClock / 16000;
    if (passes <= 255) {
        // One inner loop of 4 cycles per pass lasts about 1 ms.
        t.op("MOVLW", AsmHex(MillisecondDelayConstant(config.ProcClock), 3));
        t.op("MOVWF", "_ACCBLO");
        t.label("$MDELAY2");
        t.op("NOP");
        t.loopWhileDec("_ACCBLO", "$MDelay2");
    } else {
        // Above 4 MHz one pass of the inner loop is too short: a middle loop repeats it.
        const int32_t middle = (passes + 254) / 255;
        const int32_t cyclesPerMs = config.ProcClock / 4000;
        int32_t inner = ((cyclesPerMs - outerCycles) / middle - 4 + 2) / 4;
        if (inner > 255)
            inner = 255;
        t.op("MOVLW", AsmHex(middle, 3));
        t.op("MOVWF", "_ACCBHI");
        t.label("$MDELAY3");
        t.op("MOVLW", AsmHex(inner, 3));
        t.op("MOVWF", "_ACCBLO");
        t.label("$MDELAY2");
        t.op("NOP");
        t.loopWhileDec("_ACCBLO", "$MDelay2");
        t.loopWhileDec("_ACCBHI", "$MDelay3");
    }
    t.loopWhileDec("_ACCALO", "$MDelay1");
    t.loopWhileDec("_ACCAHI", "$MDelay1");
    t.op("RETURN");
    t.end();
}

void WriteUDelay(LibraryText& t)
{
    t.begin("UDELAY");
    t.op("MOVF", "_STACK");
    t.testAndJump("BTFSC", "03h, 2", "$UDelayX");
    t.op("decf", "_STACK");
    t.testAndJump("BTFSC", "03h, 2", "$UDelayX");
    t.label("$UDELAY1");
    t.op("MOVLW", AsmHex(MicrosecondDelayConstant(t.config().ProcClock), 3));
    t.op("MOVWF", "_ACCAHI");
    t.label("$UDELAY2");
    t.loopWhileDec("_ACCAHI", "$UDelay2");
    t.loopWhileDec("_STACK", "$UDelay1");
    t.label("$UDELAYX");
    t.comment("; == pop none ==");
    t.op("INCF", "_STKPTR");
    t.op("RETURN");
    t.end();
}

} // namespace lumex
