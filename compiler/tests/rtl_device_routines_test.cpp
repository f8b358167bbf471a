// The device routines of the run-time library in gpsim (16C74): A/D cells, the debounced
// switch port, the serial port with and without buffers, the LCD and I2C pins and SOUND. No
// display or bus device is attached, so these check the pin and register effects, the values
// returned and the balanced stack.
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

constexpr int portB = 0x06, trisB = 0x86, portC = 0x07, trisC = 0x87;
constexpr int pie1 = 0x8C;
constexpr int changeP = 0x2B, portStable = 0x2A;
constexpr int rxInp = 0x2C, rxOutp = 0x2D, txInp = 0x2E, txOutp = 0x2F, txCount = 0x30;
constexpr int rxBuff1 = 0xD0, txBuff1 = 0xE0;

class DeviceRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }

    static uint8_t reg(const SimRun &run, int address)
    {
        return run.gpsim.reg(static_cast<uint32_t>(address)).value_or(0x55);
    }
};

// GETADC(n) returns the cell _ADCCHANn (falling addresses from _ADCCHAN1); 0 and channels
// above ADCPORT read no cell and return 0; the argument is always dropped.
TEST_F(DeviceRoutines, GetAdcReadsTheChannelCell)
{
    LibraryConfig config;
    config.AdcPort = 3;
    std::vector<SimCase> cases;
    const uint8_t expected[] = {0, 11, 22, 33, 0, 0};
    for (int n = 0; n <= 5; ++n) {
        const int channel = n == 5 ? 0xFF : n;
        cases.push_back({"GETADC " + std::to_string(channel),
                         [channel](SimProgram &p) {
                             p.setCell(0x35, 11);
                             p.setCell(0x34, 22);
                             p.setCell(0x33, 33);
                             p.setCell(0x32, 44);
                             p.literal(0x77);
                             p.push(channel);
                             p.call("GETADC");
                             p.storeW();
                         },
                         {expected[n]}});
    }
    runTable(cases, {}, config);
}

TEST_F(DeviceRoutines, SwitchBitsStableAndRaised)
{
    LibraryConfig config;
    config.SwitchP = 6;
    std::vector<SimCase> cases;
    for (int n = 0; n <= 8; ++n) {
        const bool set = (0xA5 >> (n & 7)) & 1;
        cases.push_back({"INP_STABLE " + std::to_string(n),
                         [n](SimProgram &p) {
                             p.setCell(portStable, 0xA5);
                             p.push(n);
                             p.call("INP_STABLE");
                             p.storeW();
                         },
                         {static_cast<uint8_t>(set ? 0xFF : 0)}});
    }
    cases.push_back({"INP_RAISE consumes the event",
                     [](SimProgram &p) {
                         p.setCell(changeP, 0x81);
                         for (int bit : {0, 0, 7, 3}) {
                             p.push(bit);
                             p.call("INP_RAISE");
                             p.storeW();
                         }
                         p.line("movf _CHANGEP, w");
                         p.storeW();
                     },
                     {0xFF, 0x00, 0xFF, 0x00, 0x00}});
    runTable(cases, {}, config);
}

// With a transmit buffer of 16 and interrupts on: the byte goes to _TXINP, the count rises,
// the pointer wraps from the buffer's end to _TXBUFF1, and the transmit interrupt is enabled.
// (GIE is set with PEIE clear, so the transmit interrupt itself never comes.)
TEST_F(DeviceRoutines, SerialOutputQueuesIntoTheBuffer)
{
    LibraryConfig config;
    config.SerPort = 9600;
    config.TxBuff = 16;
    const std::string library = libraryText({}, config);
    struct QueueCase {
        int pointer;
        int count;
        int nextPointer;
    };
    for (const QueueCase c :
         {QueueCase{txBuff1, 0, txBuff1 + 1}, QueueCase{txBuff1 + 15, 15, txBuff1}}) {
        SCOPED_TRACE("pointer " + std::to_string(c.pointer));
        SimProgram p;
        p.setCell(txInp, c.pointer);
        p.setCell(txCount, c.count);
        p.line("bsf 0Bh, 7");
        p.push(0x41);
        p.call("SEROUT");
        const SimRun run = runCases(p, library);
        ASSERT_TRUE(run.ok) << run.problem;
        EXPECT_EQ(reg(run, c.pointer), 0x41);
        EXPECT_EQ(reg(run, txInp), c.nextPointer);
        EXPECT_EQ(reg(run, txCount), c.count + 1);
        EXPECT_EQ(reg(run, pie1) & 0x10, 0x10);
        EXPECT_EQ(reg(run, 0x0B) & 0x80, 0) << "interrupts stay off while IntFlag is clear";
    }
    SCOPED_TRACE("16 bytes pending");
    SimProgram full;
    full.setCell(txInp, txBuff1);
    full.setCell(txCount, 16);
    full.line("bsf 0Bh, 7");
    full.push(0x41);
    full.call("SEROUT");
    const SimRun waiting = runCases(full, library, 50000);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(reg(waiting, txCount), 16);
    EXPECT_EQ(reg(waiting, txBuff1), 0) << "nothing is stored while the buffer is full";
}

TEST_F(DeviceRoutines, SerialInputTakesFromTheBuffer)
{
    LibraryConfig config;
    config.SerPort = 9600;
    config.RxBuff = 8;
    SimProgram p;
    p.setCell(rxBuff1 + 7, 0x5A);
    p.setCell(rxInp, rxBuff1 + 2);
    p.setCell(rxOutp, rxBuff1 + 7);
    p.call("SERSTAT");
    p.storeW();
    p.call("SERINP");
    p.storeW();
    p.line("movf _RXOUTP, w");
    p.storeW();
    p.setCell(rxOutp, rxBuff1 + 2);
    p.call("SERSTAT");
    p.storeW();
    const SimRun run = runCases(p, libraryText({}, config));
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(run.at(0), 0xFF);
    EXPECT_EQ(run.at(1), 0x5A);
    EXPECT_EQ(run.at(2), rxBuff1);
    EXPECT_EQ(run.at(3), 0);
}

// Without buffers the routines use the USART registers directly: after the start-up values a
// byte goes out through TXREG, and with nothing received SERSTAT returns 0.
TEST_F(DeviceRoutines, SerialWithoutBuffersUsesTheUsart)
{
    LibraryConfig config;
    config.SerPort = 9600;
    SimProgram p;
    p.setCell(0x18, 0x90);
    p.line("bsf 3, 5");
    p.line("movlw 25");
    p.line("movwf 19h");
    p.line("movlw 24h");
    p.line("movwf 18h");
    p.line("bcf 3, 5");
    p.push(0x41);
    p.call("SEROUT");
    p.call("SERSTAT");
    p.storeW();
    const SimRun run = runCases(p, libraryText({}, config));
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(run.at(0), 0);
}

// LCD on port B: outputs on bits 0..6, RS high for data, the low nibble left on the port; the
// status read turns the data bits into inputs and sets RW.
TEST_F(DeviceRoutines, LcdPinsForDataCommandAndStatus)
{
    LibraryConfig config;
    config.LcdPort = portB;
    const std::string library = libraryText({}, config);

    SimProgram out;
    out.push(0x41);
    out.call("LCDOUT");
    out.line("movf 6, w");
    out.storeW();
    out.push(0x0C);
    out.call("LCDCTRL");
    out.line("movf 6, w");
    out.storeW();
    SimRun run = runCases(out, library);
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(run.at(0) & 0x7F, 0x21);
    EXPECT_EQ(run.at(1) & 0x7F, 0x0C);
    EXPECT_EQ(reg(run, trisB), 0x80);

    SimProgram status;
    status.push(0x41);
    status.call("LCDOUT");
    status.call("LCDSTAT");
    status.storeW();
    run = runCases(status, library);
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(reg(run, trisB), 0x8F);
    EXPECT_EQ(reg(run, portB) & 0x70, 0x40) << "RW high, RS and E low";
}

// Without a device on the bus nothing acknowledges: every I2C routine returns 0 within its
// timeout and leaves both lines released with their latches at 0.
TEST_F(DeviceRoutines, I2cWithoutDeviceReportsAbsence)
{
    LibraryUsage used;
    used.I2CRead = used.I2CWrite = used.I2CStatus = true;
    for (const int32_t clock : {4000000, 20000000}) {
        SCOPED_TRACE(std::to_string(clock) + " Hz");
        LibraryConfig config;
        config.ProcClock = clock;
        config.I2cPort = portC;
        config.I2cClk = 3;
        config.I2cDat = 4;
        SimProgram p;
        p.push(0x50);
        p.call("I2CSTAT");
        p.storeW();
        p.setCell(accCHi, 0x50);
        p.setCell(accBLo, 2);
        p.setCell(accDLo, 0xF0);
        p.call("I2CINP");
        p.storeW();
        p.setCell(accCHi, 0x50);
        p.setCell(accCLo, 0x10);
        p.setCell(accBLo, 2);
        p.setCell(accDLo, 0xF0);
        p.call("I2COUT");
        p.storeW();
        const SimRun run = runCases(p, libraryText(used, config), 3000000);
        ASSERT_TRUE(run.ok) << run.problem;
        EXPECT_EQ(hexBytes(run.results), "00 00 00");
        EXPECT_EQ(reg(run, trisC) & 0x18, 0x18);
        EXPECT_EQ(reg(run, portC) & 0x18, 0);
    }
}

// SOUND toggles the pin: high during the second half of a period, low at the end; the other
// pins keep their levels and the five arguments are popped.
TEST_F(DeviceRoutines, SoundTogglesThePin)
{
    LibraryUsage used;
    used.SOUND = true;
    const std::string library = libraryText(used, {});
    auto program = [] {
        SimProgram p;
        p.line("bsf 3, 5");
        p.line("movlw 0F0h");
        p.line("movwf 6");
        p.line("bcf 3, 5");
        p.setCell(portB, 0x01);
        p.push(2);   // pin
        p.push(0);   // half period high
        p.push(200); // half period low
        p.push(0);   // periods high
        p.push(2);   // periods low
        p.setCell(accAHi, portB);
        p.call("SOUND");
        p.storeW();
        return p;
    };
    const SimRun whole = runCases(program(), library);
    ASSERT_TRUE(whole.ok) << whole.problem;
    EXPECT_EQ(whole.at(0), 0);
    EXPECT_EQ(reg(whole, portB) & 0x0F, 0x01);

    // Stopped during the first period's high half.
    const SimRun midway = runCases(program(), library, 1500);
    EXPECT_FALSE(midway.ok);
    EXPECT_EQ(reg(midway, portB) & 0x0F, 0x05);
}

// The instruction cycles between the pin changes of SOUND with three periods (the port
// writes through FSR, caught by a write break on PORTB).
std::vector<long long> soundEdges(int half)
{
    LibraryUsage used;
    used.SOUND = true;
    SimProgram p;
    p.line("bsf 3, 5");
    p.line("movlw 0F0h");
    p.line("movwf 6");
    p.line("bcf 3, 5");
    p.push(2);
    p.push(half >> 8);
    p.push(half & 0xFF);
    p.push(0);
    p.push(3);
    p.setCell(accAHi, portB);
    p.call("SOUND");
    kit::test::GpasmOptions options;
    options.processor = "16c74";
    const kit::test::GpasmResult assembled =
        kit::test::runGpasm(p.source(libraryText(used, {})), options);
    if (!assembled.ok)
        return {};
    kit::test::TempDir dir("kit-rtl-sound");
    std::string script = "break c 100000\nbreak w 0x06\n";
    for (int i = 0; i < 10; ++i)
        script += "run\n";
    script += "quit\n";
    const kit::test::ProgramResult ran =
        kit::test::runProgram("gpsim",
                              {"-i", "-p", "p16c74", "-c", dir.write("run.stc", script),
                               dir.write("prog.hex", assembled.hexText)},
                              dir.path());
    // Trace lines of the writes: "0x<cycle> p16c74 0x<pc> 0x<word> iorwf ..." / "andwf";
    // only those before the cycle break (the watchdog restarts the program later).
    std::vector<long long> stamps;
    std::istringstream lines(ran.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("0x", 0) == 0 &&
            (line.find("iorwf") != std::string::npos || line.find("andwf") != std::string::npos)) {
            const long long cycle = std::stoll(line.substr(0, line.find(' ')), nullptr, 16);
            if (cycle < 100000)
                stamps.push_back(cycle);
        }
    }
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        gaps.push_back(stamps[i] - stamps[i - 1]);
    if (!stamps.empty())
        gaps.insert(gaps.begin(), static_cast<long long>(stamps.size()));
    return gaps;
}

// A half-period count of H lasts 4 H + 20 instruction cycles, 2 more per 256 (about 4 H us at
// 4 MHz; every other half 3 cycles longer for the period loop): six pin
// changes for three periods, also across the 256 step of the 16-bit count.
TEST_F(DeviceRoutines, SoundHalfPeriodFollowsTheCount)
{
    for (const int half : {0, 1, 100, 255, 256, 1000}) {
        SCOPED_TRACE("half period " + std::to_string(half));
        const std::vector<long long> edges = soundEdges(half);
        ASSERT_EQ(edges.size(), 6u);
        EXPECT_EQ(edges[0], 6) << "pin changes";
        const double expected = 4.0 * half + 20 + 2 * (half / 256);
        for (std::size_t i = 1; i < edges.size(); ++i)
            EXPECT_NEAR(static_cast<double>(edges[i]), expected, 4.0);
    }
}

} // namespace
} // namespace lumex::rtltest

namespace lumex::rtltest {
namespace {

// A 24xx024 EEPROM (address 50h) with pull-up resistors on RC3 (clock) and RC4 (data).
const std::vector<std::string> eepromOnPortC = {
    "module library libgpsim_modules",
    "module load e24xx024 ee",
    "module load pullup pullclock",
    "module load pullup pulldata",
    "node scl",
    "node sda",
    "attach scl portc3 ee.SCL pullclock.pin",
    "attach sda portc4 ee.SDA pulldata.pin",
};

class PeripheralModels : public DeviceRoutines {};

// A display stand-in on port B: pull-ups on RB0..RB2 and a pull-down on RB3 make every read
// nibble 7, so the busy bit (bit 7 of the byte) is clear and both halves of a read are seen.
TEST_F(PeripheralModels, LcdReadsAssembleBothNibbles)
{
    LibraryConfig config;
    config.LcdPort = portB;
    SimProgram p;
    p.call("LCDSTAT");
    p.storeW();
    p.call("LCDINP");
    p.storeW();
    p.line("movf 6, w");
    p.storeW();
    std::vector<std::string> pins = {"module library libgpsim_modules"};
    for (int bit = 0; bit < 4; ++bit) {
        const std::string b = std::to_string(bit);
        pins.push_back(std::string("module load ") + (bit == 3 ? "pulldown" : "pullup") + " r" + b);
        pins.push_back("node d" + b);
        pins.push_back("attach d" + b + " portb" + b + " r" + b + ".pin");
    }
    const SimRun run = runCases(p, libraryText({}, config), 100000, pins);
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(run.at(0), 0x77);
    EXPECT_EQ(run.at(1), 0x77);
    EXPECT_EQ(run.at(2) & 0x70, 0x60) << "a data read has RS and RW high, E low";
}

// The USART's transmit pin (RC6) wired to its receive pin (RC7): what SEROUT sends, SERINP
// reads back. (gpsim drives the TX pin only when it is an output, so the test clears TRISC6;
// the chip itself overrides the direction.)
TEST_F(PeripheralModels, SerialLoopBackWithoutBuffers)
{
    LibraryConfig config;
    config.SerPort = 9600;
    SimProgram p;
    p.setCell(0x18, 0x90);
    p.line("bsf 3, 5");
    p.line("bcf 7, 6");
    p.line("movlw 25");
    p.line("movwf 19h");
    p.line("movlw 24h");
    p.line("movwf 18h");
    p.line("bcf 3, 5");
    p.call("SERSTAT");
    p.storeW();
    for (const int byte : {0x41, 0xC3}) {
        p.push(byte);
        p.call("SEROUT");
        p.call("SERINP");
        p.storeW();
    }
    p.call("SERSTAT");
    p.storeW();
    const SimRun run =
        runCases(p, libraryText({}, config), 200000, {"node loop", "attach loop portc6 portc7"});
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(hexBytes(run.results), "00 41 C3 00");
}

// A transmit buffer with two bytes queued and interrupts off (never enabled): SEROUT sends the
// queued bytes, oldest first, then its own, and leaves the buffer empty, instead of waiting
// for a transmit interrupt that cannot come.
TEST_F(PeripheralModels, BufferedSerialOutputWithInterruptsOffSendsDirectly)
{
    LibraryConfig config;
    config.SerPort = 9600;
    config.TxBuff = 4;
    SimProgram p;
    p.setCell(0x18, 0x90);
    p.line("bsf 3, 5");
    p.line("bcf 7, 6");
    p.line("movlw 25");
    p.line("movwf 19h");
    p.line("movlw 24h");
    p.line("movwf 18h");
    p.line("bcf 3, 5");
    p.setCell(txBuff1 + 3, 0x11);
    p.setCell(txBuff1, 0x22);
    p.setCell(txOutp, txBuff1 + 3);
    p.setCell(txInp, txBuff1 + 1);
    p.setCell(txCount, 2);
    p.push(0x41);
    p.call("SEROUT");
    for (int i = 0; i < 3; ++i) {
        p.call("SERINP");
        p.storeW();
    }
    p.line("movf _TXCOUNT, w");
    p.storeW();
    p.line("movf _TXOUTP, w");
    p.storeW();
    const SimRun run =
        runCases(p, libraryText({}, config), 200000, {"node loop", "attach loop portc6 portc7"});
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_EQ(hexBytes(run.results), "11 22 41 00 E1") << "the wrap from the buffer's end";
}

// Status, a write of three bytes, the address set again, and a read of the three bytes back,
// against a simulated EEPROM; an address without a device is reported absent.
TEST_F(PeripheralModels, WriteAndReadBackAnEeprom)
{
    LibraryUsage used;
    used.I2CRead = used.I2CWrite = used.I2CStatus = true;
    for (const int32_t clock : {4000000, 20000000}) {
        SCOPED_TRACE(std::to_string(clock) + " Hz");
        LibraryConfig config;
        config.ProcClock = clock;
        config.I2cPort = 0x07;
        config.I2cClk = 3;
        config.I2cDat = 4;
        SimProgram p;
        p.push(0x50);
        p.call("I2CSTAT");
        p.storeW();
        p.push(0x53);
        p.call("I2CSTAT");
        p.storeW();
        p.setCell(0xF0, 0x11);
        p.setCell(0xF1, 0x22);
        p.setCell(0xF2, 0x33);
        p.setCell(accCHi, 0x50);
        p.setCell(accCLo, 0x10);
        p.setCell(accBLo, 3);
        p.setCell(accDLo, 0xF0);
        p.call("I2COUT");
        p.storeW();
        p.push(0);
        p.push(20);
        p.call("MDELAY");
        p.setCell(accCHi, 0x50);
        p.setCell(accCLo, 0x10);
        p.setCell(accBLo, 0);
        p.call("I2COUT");
        p.storeW();
        p.setCell(accCHi, 0x50);
        p.setCell(accBLo, 3);
        p.setCell(accDLo, 0xF8);
        p.call("I2CINP");
        p.storeW();
        const SimRun run = runCases(p, libraryText(used, config), 4000000, eepromOnPortC);
        ASSERT_TRUE(run.ok) << run.problem << run.gpsim.output.substr(0, 3000);
        EXPECT_EQ(hexBytes(run.results), "FF 00 FF FF FF");
        EXPECT_EQ(reg(run, 0xF8), 0x11);
        EXPECT_EQ(reg(run, 0xF9), 0x22);
        EXPECT_EQ(reg(run, 0xFA), 0x33);
    }
}

} // namespace
} // namespace lumex::rtltest
