// The program frame: header, vectors, banners, program end with start-up code and the
// interrupt service.
#include "compiler/emit/program_frame.h"

#include "compiler/core/core_messages.h"
#include "compiler/core/system_library.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/constant_tables.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/interrupt_service.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/system_banners.h"
#include "compiler/output/message_table.h"
#include "compiler/rtl/core_library.h"
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/run_time_library.h"

#include <array>

namespace lumex {

namespace {

// Writes the assembler text that surrounds the compiled routines, in pieces emitted in program
// order from header and vectors to the end banner. The core is WriteProgramEnd: it emits the
// start-up path behind $_INIT, which clears RAM, sets the parameter stack, runs the device set-ups
// selected in core.Consts and jumps to $_Main. The set-up helpers share the bank-select bit, bit 5
// of register 3, and switch back to bank 0 after using bank 1. Some also leave computed texts in
// core.Frame, which is filled before the interrupt service and the library are written.
std::string baseName(const std::string &path)
{
    // Both separators count: "src\main.pas" gives "main.pas". A path without one is returned
    // whole, and a path ending in one gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Clears `count` cells from `first` upwards through FSR; `counter` is the loop counter cell,
// addressed directly, so it must lie in bank 0 (it ends at zero).
void clearLoop(AsmWriter &out, int32_t first, int32_t count, int32_t counter)
{
    // The decrement follows the clear, so the body runs at least once and a count of 0 would wrap
    // and clear 256 cells. With first 21h and count 3, the cells 21h, 22h and 23h are cleared.
    // INCF changes the Z flag too, so DECF has to be the last operation before the test.
    const std::string label = out.NewLocalLabel();
    out.EmitOp("movlw", Hex3(first));
    out.EmitOp("movwf", "_STKPTR");
    out.EmitOp("movlw", Hex3(count));
    out.EmitOp("movwf", Hex3(counter));
    out.EmitLabel(label, false);
    out.EmitOp("CLRF", stackCell);
    out.EmitOp("INCF", "_STKPTR");
    out.EmitOp("DECF", Hex3(counter));
    out.EmitSkipJump("BTFSS", statusZ, label);
}

// The operand p reaches two registers: the port itself in bank 0, and the direction register at
// the same offset in bank 1, where 0FFh makes all eight pins inputs. Bank 0 is selected again
// before the state cells are cleared, since those are bank 0 addresses.
void switchPortStartUp(AsmWriter &out, int32_t port)
{
    const std::string p = Hex3(port);
    out.AsmLine("; >> SWITCHP Init <<");
    out.EmitOp("BCF", "3, 5");
    out.EmitOp("CLRF", p);
    out.EmitOp("BSF", "3, 5");
    out.EmitOp("MOVLW", "0FFH");
    out.EmitOp("MOVWF", p);
    out.EmitOp("BCF", "3, 5");
    out.EmitOp("CLRF", "_NEWP");
    out.EmitOp("CLRF", "_OLDP");
    out.EmitOp("CLRF", "PORT_STABLE");
    out.EmitOp("CLRF", "_CHANGEP");
    out.BlankLine();
}

// Leaves both lines released: direction bits of 1 make clock and data inputs, and their output
// latches are set to 0. A line is then pulled low just by clearing its direction bit, in
// open-drain style.
void i2cStartUp(AsmWriter &out, const SystemConstants &c)
{
    const std::string p = Hex3(c.I2cPort), clk = Hex3(c.I2cClk), dat = Hex3(c.I2cDat);
    out.AsmLine("; >> I2CPORT Init <<");
    out.EmitOp("BSF", "3, 5");
    out.EmitOp("BSF", p + ", " + clk);
    out.EmitOp("BSF", p + ", " + dat);
    out.EmitOp("BCF", "3, 5");
    // Both bits are cleared in a copy that is written back once. A BCF on the port itself reads
    // the pins and rewrites all the latches, so clearing the data bit that way would load a high
    // clock pin back into the clock latch just cleared.
    out.EmitMove(p, "_ACCAHI");
    out.EmitOp("BCF", "_ACCAHI, " + clk);
    out.EmitOp("BCF", "_ACCAHI, " + dat);
    out.EmitMove("_ACCAHI", p);
}

void pwmStartUp(AsmWriter &out, CoreState &core)
{
    const bool pwm1 = IsVisible(core.Symbols, "PWMPORT1");
    const bool pwm2 = IsVisible(core.Symbols, "PWMPORT2");
    out.AsmLine("; >> PWMPORT Init <<");
    out.EmitOp("BCF", "3, 5");
    out.EmitOp("clrf", "15h");
    out.EmitOp("clrf", "1Bh");
    out.EmitOp("clrf", "11h");
    // PwmPort is the timer 2 prescaler itself. Bit 2 of the loaded value starts the timer and the
    // two low bits select the prescaler, so 16 becomes 06h.
    switch (core.Consts.PwmPort) {
    case 1: out.EmitOp("movlw", "04h"); break;
    case 4: out.EmitOp("movlw", "05h"); break;
    case 16: out.EmitOp("movlw", "06h"); break;
    default: break;
    }
    out.EmitOp("movwf", "12h");
    out.EmitOp("movlw", "0Ch");
    // W still holds 0Ch, the PWM mode, for both channels. Channel 2 has to come first because the
    // channel 1 branch reloads W with 01h.
    if (pwm2)
        out.EmitOp("movwf", "1Dh");
    if (pwm1) {
        out.EmitOp("movwf", "17h");
        out.EmitOp("movlw", "01h");
        out.EmitOp("movwf", "10h");
    }
    out.EmitOp("movlw", "0FFh");
    // W is not banked, so the 0FFh loaded before the switch is still there for the period
    // register. The pins become outputs only now, when their channels are already in PWM mode.
    out.EmitOp("BSF", "3, 5");
    out.EmitOp("movwf", "92h");
    if (pwm2)
        out.EmitOp("bcf", "87h, 1");
    if (pwm1)
        out.EmitOp("bcf", "87h, 2");
    out.EmitOp("BCF", "3, 5");
    out.BlankLine();
}

// Handles three cases: channels to scan, a converter present but unused, and no converter register
// (AdcParams[1] is not positive), which emits nothing. For n = 3, _ADCCHAN1 to _ADCCHAN3 are
// cleared while bank 0 is still selected.
void adcStartUp(AsmWriter &out, CoreState &core)
{
    const DeviceValues &d = core.Device;
    const int32_t n = core.Consts.AdcPort;
    if (n > 0) {
        out.AsmLine("; >> ADC Init <<");
        for (int k = 1; k <= n; ++k)
            out.EmitOp("CLRF", "_ADCCHAN" + std::to_string(k));
        out.EmitOp("bsf", "3, 5");
        // The port configuration (PCFG) that makes AN0 .. AN(n-1) analog with the fewest
        // other pins: on the 16C7x, 4 gives AN0, AN1 and AN3 (not AN2), 2 gives AN0 .. AN4.
        if (d.CpuName.find("16C71") != std::string::npos) {
            out.EmitOp("MOVLW", n <= 2 ? "2" : "0");
        } else if (n <= 2) {
            out.EmitOp("MOVLW", "4");
        } else if (n <= 5) {
            out.EmitOp("MOVLW", "2");
        } else if (n <= 8) {
            out.EmitOp("MOVLW", "0");
        }
        out.EmitOp("MOVWF", Hex3(d.AdcParams[1]));
        out.EmitOp("bcf", "3, 5");
        // The converter is switched on, by bit 0 of this value, only after the pins have been
        // configured. Its control register lies in bank 0, unlike the pin configuration.
        out.EmitOp("MOVLW", "0C1h");
        out.EmitOp("MOVWF", Hex3(d.AdcParams[0]));
        out.BlankLine();
    } else if (d.AdcParams[1] > 0) {
        // No channel is scanned: every analog pin is made digital.
        out.EmitOp("bsf", "3, 5");
        out.EmitOp("MOVLW", "7");
        out.EmitOp("MOVWF", Hex3(d.AdcParams[1]));
        out.EmitOp("bcf", "3, 5");
    }
}

void serialStartUp(AsmWriter &out, CoreState &core)
{
    const SystemConstants &c = core.Consts;
    out.AsmLine("; >> Baudrate " + std::to_string(c.SerPort) + "baud" + " <<");
    // The baud rate is clock / (16 * (divisor + 1)); the factor 16 belongs to the high-speed mode
    // that bit 2 of 24h selects below, so the two must change together. A clock of 4000000 and
    // 9600 baud give 26.04, rounded to 26, hence a divisor of 25.
    const int64_t divisor = RoundHalfEven(c.ProcClock, 16LL * c.SerPort) - 1;
    out.EmitOp("bcf", "3, 5");
    out.EmitOp("movlw", "90h");
    out.EmitOp("movwf", "18h");
    out.EmitOp("bsf", "3, 5");
    out.EmitOp("movlw", std::to_string(divisor));
    out.EmitOp("movwf", "99h");
    out.EmitOp("movlw", "24h");
    out.EmitOp("movwf", "98h");
    // Both pointers start at the first buffer cell. They are written in bank 0, whereas the
    // receive interrupt's enable bit needs bank 1, where offset 0Ch means register 8Ch.
    if (LibraryValue(core.Symbols, "RXBUFF") > 0) {
        out.EmitOp("bcf", "3, 5");
        out.EmitOp("movlw", "_RXBUFF1");
        out.EmitOp("movwf", "_RXINP");
        out.EmitOp("movwf", "_RXOUTP");
        out.EmitOp("bsf", "3, 5");
        out.EmitOp("bsf", "0Ch, 5");
        out.EmitOp("bsf", intconPEIE);
    }
    // Unlike the receive branch, this one leaves the transmit interrupt's own enable bit alone:
    // the buffer is empty, and an idle transmitter would request an interrupt at once.
    if (LibraryValue(core.Symbols, "TXBUFF") > 0) {
        out.EmitOp("bcf", "3, 5");
        out.EmitOp("movlw", "_TXBUFF1");
        out.EmitOp("movwf", "_TXINP");
        out.EmitOp("movwf", "_TXOUTP");
        out.EmitOp("clrf", "_TXCOUNT");
        out.EmitOp("bsf", intconPEIE);
    }
    out.EmitOp("bcf", "3, 5");
    out.BlankLine();
}

void sysTickStartUp(AsmWriter &out, CoreState &core)
{
    const SystemConstants &c = core.Consts;
    out.AsmLine("; >> SysTick " + std::to_string(c.SysTick) + "msec <<");
    // The prescaler index goes into the low bits of OPTION: index 4 becomes 0C4h, a division by
    // 32. The reload text is kept in core.Frame as well as being loaded into the timer here.
    const TimerPrescale t = CalcTimerPrescale(c.ProcClock, c.SysTick);
    core.Frame.tickReloadText = Hex3(t.reload);
    out.EmitOp("movlw", core.Frame.tickReloadText);
    out.EmitOp("bcf", "3, 5");
    out.EmitOp("movwf", "01h");
    // OPTION gets the prescaler for timer 0; RBPU and INTEDG keep their reset value 1, so the
    // PORTB pull-ups stay off and RB0/INT keeps its rising edge.
    out.EmitOp("movlw", Hex3(t.index | 0xC0));
    out.EmitOp("bsf", "3, 5");
    out.EmitOp("movwf", "081h");
    // Back in bank 0 before the system cells are cleared: in bank 1 the clears would hit the
    // cells at the same offset there (IDATA on devices whose banks are not mirrored).
    out.EmitOp("bcf", "3, 5");
    out.EmitOp("clrf", "Flags");
    out.EmitOp("clrf", "TIMER");
    // The tick interrupt is enabled last, after Flags and TIMER have been zeroed.
    out.EmitOp("bsf", intconT0IE);
    out.BlankLine();
}

void delayConstants(CoreState &core)
{
    core.Frame.microsecondText = Hex3(MicrosecondDelayConstant(core.Consts.ProcClock));
    core.Frame.millisecondText = Hex3(MillisecondDelayConstant(core.Consts.ProcClock));
}

// The LCD is driven through its 4-bit interface: P bit 4 is the enable strobe.
void lcdStartUp(EmitContext &cx)
{
    CoreState &core = cx.core;
    AsmWriter &out = cx.out;
    const std::string p = Hex3(core.Consts.LcdPort);
    const auto strobe = [&] {
        out.EmitOp("BSF", p + ", 4");
        out.EmitOp("NOP");
        out.EmitOp("NOP");
        out.EmitOp("NOP");
        out.EmitOp("BCF", p + ", 4");
    };
    // MDELAY gets a 16-bit parameter, high byte pushed first. That byte is fixed at 0, so ms must
    // stay within 0 to 255.
    const auto delay = [&](int ms) {
        out.EmitOp("MOVLW", "0");
        EmitPush8(cx);
        out.EmitOp("MOVLW", std::to_string(ms));
        EmitPush8(cx);
        out.EmitCall("MDELAY");
    };
    const auto lcdControl = [&](const char *value) {
        out.EmitOp("MOVLW", value);
        EmitPush8(cx);
        out.EmitCall("LCDCTRL");
    };
    out.AsmLine("; >> LCD Init <<");
    out.EmitOp("BCF", "3, 5");
    out.EmitOp("CLRF", p);
    out.EmitOp("BSF", "3, 5");
    out.EmitOp("MOVLW", "080H");
    out.EmitOp("MOVWF", p);
    out.EmitOp("BCF", "3, 5");
    out.EmitOp("MOVLW", "03H");
    out.EmitOp("MOVWF", p);
    // The usual wake-up sequence of such controllers: the nibble 3 stays on the port and is
    // strobed three times with shrinking waits, which gives a known state whatever mode the
    // display was in.
    delay(16);
    strobe();
    delay(5);
    strobe();
    delay(1);
    strobe();
    // The first strobe of the nibble 2 switches to 4-bit transfers. The second is already the high
    // half of a full function-set command, whose low half follows below.
    out.EmitOp("MOVLW", "02H");
    out.EmitOp("MOVWF", p);
    delay(1);
    strobe();
    delay(1);
    strobe();
    // The low half completes the command: 28h for two or more rows, 20h for a single row.
    out.EmitOp("MOVLW", LibraryValue(core.Symbols, "LCD_ROWS") < 2 ? "0" : "8");
    out.EmitOp("MOVWF", p);
    delay(1);
    strobe();
    lcdControl("0Ch");
    lcdControl("1");
    out.BlankLine();
}

void endBanner(AsmWriter &out, CoreState &core, CoreMessages &messages)
{
    out.EmitLabel("$_ENDPROG", true);
    out.AsmLine("; ============ End of Program ============");
    out.BlankLine();
    out.AsmLine("; processors top of program memory : " + AsmHex(core.Device.RomEnd, 4));
    // The word count is read here, so this banner must follow all generated code. Exceeding the
    // ROM is only a warning, put into the listing and the messages; the output is still completed.
    out.AsmLine("; used program memory              : 0000h.." + AsmHex(out.ProgramWordCount, 4));
    if (out.ExceedsRom()) {
        const std::string text = Message(Msg::ProgramExceedsRom);
        out.AsmLine(text);
        messages.Warning(text);
    }
    out.BlankLine();
    out.AsmLine("; ======== Imported Library Routines ======");
    out.BlankLine();
    for (const std::string &line : ImportedLibraryLines(core.Library))
        out.AsmLine(line);
    out.BlankLine();
    out.EmitEnd();
    out.BlankLine();
}

} // namespace

void WriteAsmHeader(AsmWriter &out, const AsmHeaderInfo &info)
{
    out.BlankLine();
    if (info.language == 'P')
        out.AsmLine("; Compiled by Brovan PASCAL Compiler Vers " + info.productVersion);
    else
        out.AsmLine("; Compiled by Quendra Modula-2 Compiler Vers " + info.productVersion);
    out.AsmLine(";");
    out.AsmLine(";");
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Source File : " + baseName(info.sourceName));
    std::tm local{};
    localtime_r(&info.time, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%y  %H:%M:%S", &local);
    out.AsmLine(std::string("; Compiled    : ") + stamp);
    out.AsmLine(AsmSeparator);
    out.BlankLine();
}

void WriteVectors(AsmWriter &out, CoreState &core)
{
    out.BlankLine();
    out.BlankLine();
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Reset and Interrupt vectors");
    out.AsmLine(AsmSeparator);
    out.BlankLine();
    out.EmitOrg(core.Device.RomStart);
    out.EmitLabel("$_RESET", true);
    // With RomStart 0 only four words precede the interrupt entry at 4, and the unpaged form fills
    // them exactly. Page selection needs more room, so the paged form has a single goto here and
    // does the test at $_RESET1.
    const bool paged = out.PageHandling();
    if (!paged) {
        // A normal reset (power-down bit set) starts the program; a wake-up from sleep goes
        // to the wake-up code.
        out.EmitOp("btfsc", statusPD);
        out.EmitOp("goto", "$_INIT");
        out.EmitOp("nop");
        out.EmitOp("goto", "$_WAKE");
    } else {
        out.EmitOp("goto", "$_Reset1");
    }
    out.BlankLine();
    out.EmitOrg(4);
    out.EmitLabel("$_INTSERV", true);
    out.EmitOp("movwf", "_SaveW");
    // SWAPF leaves the status flags alone, whereas MOVF would change Z before it is saved. The
    // saved copy therefore has its nibbles exchanged and must be swapped back on restore.
    out.EmitOp("swapf", "03h, w");
    out.EmitOp("movwf", "_SaveS");
    out.EmitOp("bcf", "Flags, INTFLAG");
    if (paged) {
        // Register 0Ah holds the page bits of the interrupted code and is saved before XPAGE
        // changes them. MOVF may alter Z here because the status is already stored.
        out.EmitOp("movf", "0Ah, w");
        out.EmitOp("movwf", "_SAVPCL");
        out.EmitOp("XPAGE", "$$INT");
    }
    out.EmitOp("goto", "$$INT");
    out.BlankLine();
    if (paged) {
        out.EmitLabel("$_RESET1", true);
        // The page is selected before the test because BTFSC skips just one instruction, which
        // must be the goto.
        out.EmitOp("XPAGE", "$_INIT");
        out.EmitOp("btfsc", statusPD);
        out.EmitOp("goto", "$_INIT");
        out.EmitOp("nop");
        out.EmitOp("XPAGE", "$_WAKE");
        out.EmitOp("goto", "$_WAKE");
        out.EmitOp("nop");
    }
    // An indirect call arrives with the target's high byte in W and its low byte in _ACCAHI;
    // writing PCL jumps there, and the target returns to the caller of $_INDCALL.
    out.EmitLabel("$_INDCALL", true);
    // The high byte must leave W first, since the following move needs W. It has no effect until
    // PCL is written, when both halves form the target address.
    out.EmitOp("MOVWF", "0Ah");
    out.EmitMove("_ACCAHI", "02h");
    out.BlankLine();
    out.BlankLine();
}

void WriteMemoryMap(AsmWriter &out, CoreState &core)
{
    EmitMemoryMapBlock(out, core.Device.DataEnd, core.Map.StackTop, core.Consts.StackSize);
    FixUserArea(core.Map, core.Consts.StackSize);
}

// The flag in core.Frame makes the first call win. WriteBodyHeader calls this too, so the banner
// also appears when nothing has requested it before the body.
void WriteDataUsage(AsmWriter &out, CoreState &core)
{
    if (!core.Frame.dataUsagePending)
        return;
    core.Frame.dataUsagePending = false;
    const DeviceValues &d = core.Device;
    const MemoryMap &map = core.Map;
    out.BlankLine();
    out.AsmLine("; ===== Current top of User Vars in Data is " + Hex3(map.DataNextFree - 1) +
                " =====");
    out.BlankLine();
    if (d.HasIData) {
        // An unused area is recognised by its next free address still being its start; printing
        // that address minus one would name a cell below the area.
        if (map.IDataNextFree == d.IDataStart)
            out.AsmLine("; ===== IData currently not used =====");
        else
            out.AsmLine("; ===== Current top of User Vars in IData is " +
                        Hex3(map.IDataNextFree - 1) + " =====");
        out.BlankLine();
    }
    if (d.HasXData) {
        if (map.XDataNextFree == d.XDataStart)
            out.AsmLine("; ===== XData currently not used =====");
        else
            out.AsmLine("; ===== Current top of User Vars in XData is " +
                        Hex3(map.XDataNextFree - 1) + " =====");
        out.BlankLine();
    }
    out.BlankLine();
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Procedures and Functions");
    out.AsmLine(AsmSeparator);
    out.BlankLine();
}

void WriteBodyHeader(AsmWriter &out, CoreState &core, CoreMessages &messages)
{
    WriteDataUsage(out, core);
    out.BlankLine();
    out.BlankLine();
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Program body");
    out.AsmLine(AsmSeparator);
    out.BlankLine();
    out.AsmLine("; ===== Top of User Vars is " + Hex3(core.Map.DataNextFree - 1) + " =====");
    out.BlankLine();
    // With _STKTOP 7Fh and a stack of 20h bytes the limit is 5Fh: a next free address of 5Fh
    // passes, 60h gives the warning. Compilation continues either way.
    const int32_t stackLow = LibraryValue(core.Symbols, "_STKTOP") - core.Consts.StackSize;
    if (stackLow < core.Map.DataNextFree) {
        const std::string text = Message(Msg::UserVarsInStack);
        messages.Warning(text);
        EmitWarningComment(out, text);
    }
}

void WriteProgramEnd(AsmWriter &out, CoreState &core, CoreMessages &messages,
                     const FrameSwitches &switches)
{
    const DeviceValues &d = core.Device;
    const SystemConstants &c = core.Consts;

    out.BlankLine();
    out.EmitLabel("$_MAINEX", true);
    out.EmitOp("goto", "$_MAINEX");
    out.BlankLine();
    out.BlankLine();
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Initialisation and Library Routines");
    out.AsmLine(AsmSeparator);
    out.BlankLine();
    out.BlankLine();

    out.AsmLine("; ============ Wake up from sleep ============");
    out.EmitLabel("$_WAKE", true);
    out.EmitOp("btfsc", statusTO);
    out.EmitOp("goto", "$_INIT");
    out.EmitLabel("$_WAKEUP", true);
    out.BlankLine();

    out.AsmLine("; ============ Initialisation ============");
    out.EmitLabel("$_INIT", true);
    out.AsmLine("; >> Stack Init <<");
    out.AsmLine("; FSR and INDF are used for Parameter stack");
    out.AsmLine("; a user program must not change this regs");
    // The byte at DataStart counts the loop and ends at zero: DataStart+1 .. DataEnd are
    // cleared by the loop.
    clearLoop(out, d.DataStart + 1, d.DataEnd - d.DataStart, d.DataStart);
    // The IDATA area lies in bank 1, where a directly addressed counter would land on its
    // bank-0 alias; the DATA counter cell serves again, and the area's first cell is cleared
    // with the others.
    if (d.IDataEnd > d.IDataStart)
        clearLoop(out, d.IDataStart, d.IDataEnd - d.IDataStart + 1, d.DataStart);
    // Clearing the status register selects bank 0 for the direct addresses that follow.
    out.EmitOp("CLRF", "3");
    out.BlankLine();
    EmitDisableInts(out);
    out.EmitCall("_StructInit");
    // The clear loops used this same register as their pointer, so it gets its stack value only
    // after them, and before the LCD code pushes parameters. The stack grows downwards, so one
    // above _STKTOP means empty.
    out.EmitOp("movlw", "_STKTOP+1");
    out.EmitOp("movwf", "_STKPTR");

    // The start-up code checks no ranges; its pushes check the stack as the switch says.
    const bool rangeChecks = false;
    EmitContext cx(out, core, messages, rangeChecks, switches.stackCheck);
    if (c.LcdPort > 0)
        lcdStartUp(cx);
    if (c.SwitchP > 0)
        switchPortStartUp(out, c.SwitchP);
    if (core.Library.anyI2C())
        i2cStartUp(out, c);
    if (c.PwmPort > 0)
        pwmStartUp(out, core);
    // Called without a condition because, even with no channel configured, the analog pins may
    // have to be made digital.
    adcStartUp(out, core);
    if (c.SerPort > 0)
        serialStartUp(out, core);
    if (c.SysTick >= 1)
        sysTickStartUp(out, core);
    delayConstants(core);
    out.EmitOp("bcf", "3, 5");
    // The body may lie in another program page, so the page is selected before the jump. The code
    // written after this goto is reached only by jumps and calls.
    out.EmitXPage("$_Main");
    out.EmitOp("goto", "$_Main");
    out.BlankLine();
    out.BlankLine();

    WriteInterruptService(cx);

    WriteRunTimeLibrary(out, core);
    WriteConstantSections(out, core.Strings, core.StructConsts, core.Symbols);

    endBanner(out, core, messages);
}

} // namespace lumex
