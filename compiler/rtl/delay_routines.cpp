// MDELAY (n milliseconds, 16-bit) and UDELAY (a byte count of short loops).
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include "compiler/emit/asm_text.h"

namespace lumex {

namespace {

// The inner loops of the delays select their page once before the loop (near the page
// boundary): a page line in every pass would lengthen a 4-cycle pass by a quarter.
void innerLoopStart(LibraryContext &t, const char *label, const char *reference)
{
    t.out.EmitXPageNearBoundary(reference);
    t.out.EmitLabel(label, false);
}

void innerLoopEnd(LibraryContext &t, std::string_view cell, const char *reference)
{
    t.out.EmitOp("decfsz", cell);
    t.out.EmitOp("goto", reference);
}

// Instruction cycles of one MDELAY millisecond outside the inner loops (watchdog clear,
// loading the middle count, the outer count-down).
constexpr int32_t outerCycles = 5;

} // namespace

void WriteMDelay(LibraryContext &t)
{
    const LibraryConfig &config = t.config;
    t.begin("MDELAY");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCAHI");
    // A count of 0 waits nothing; a low byte of 0 needs no extra pass of the high byte
    // (the count-down below runs 256 passes of the low byte first).
    t.out.EmitOp("IORWF", "_ACCALO, w");
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("RETURN");
    t.out.EmitOp("MOVF", "_ACCALO, f");
    t.out.EmitOp("BTFSS", statusZ);
    t.out.EmitOp("INCF", "_ACCAHI");
    t.out.EmitLabel("$MDELAY1", false);
    t.clearWatchdog();
    const int32_t passes = config.ProcClock / 16000;
    if (passes <= 255) {
        // One inner loop of 4 cycles per pass lasts about 1 ms.
        t.out.EmitOp("MOVLW", AsmHex(MillisecondDelayConstant(config.ProcClock), 3));
        t.out.EmitOp("MOVWF", "_ACCBLO");
        innerLoopStart(t, "$MDELAY2", "$MDelay2");
        t.out.EmitOp("NOP");
        innerLoopEnd(t, "_ACCBLO", "$MDelay2");
    } else {
        // Above 4 MHz one pass of the inner loop is too short: a middle loop repeats it.
        const int32_t middle = (passes + 254) / 255;
        const int32_t cyclesPerMs = config.ProcClock / 4000;
        int32_t inner = ((cyclesPerMs - outerCycles) / middle - 4 + 2) / 4;
        if (inner > 255)
            inner = 255;
        t.out.EmitOp("MOVLW", AsmHex(middle, 3));
        t.out.EmitOp("MOVWF", "_ACCBHI");
        t.out.EmitLabel("$MDELAY3", false);
        t.out.EmitOp("MOVLW", AsmHex(inner, 3));
        t.out.EmitOp("MOVWF", "_ACCBLO");
        innerLoopStart(t, "$MDELAY2", "$MDelay2");
        t.out.EmitOp("NOP");
        innerLoopEnd(t, "_ACCBLO", "$MDelay2");
        t.loopWhileDec("_ACCBHI", "$MDelay3");
    }
    t.loopWhileDec("_ACCALO", "$MDelay1");
    t.loopWhileDec("_ACCAHI", "$MDelay1");
    t.out.EmitOp("RETURN");
    t.end();
}

void WriteUDelay(LibraryContext &t)
{
    t.begin("UDELAY");
    t.out.EmitOp("MOVF", stackCell);
    t.out.EmitSkipJump("BTFSC", statusZ, "$UDelayX");
    t.out.EmitOp("decf", stackCell);
    t.out.EmitSkipJump("BTFSC", statusZ, "$UDelayX");
    // Both loops select their page once, before them: the six words from $UDELAY1 to the
    // last jump never straddle the page boundary (a routine that would start within 32 words
    // below it is moved behind it), so the two labels share a page.
    innerLoopStart(t, "$UDELAY1", "$UDelay1");
    t.out.EmitOp("MOVLW", AsmHex(MicrosecondDelayConstant(t.config.ProcClock), 3));
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitLabel("$UDELAY2", false);
    innerLoopEnd(t, "_ACCAHI", "$UDelay2");
    innerLoopEnd(t, stackCell, "$UDelay1");
    t.out.EmitLabel("$UDELAYX", false);
    t.out.AsmLine("; == pop none ==");
    t.out.EmitOp("INCF", "_STKPTR");
    t.out.EmitOp("RETURN");
    t.end();
}

} // namespace lumex
