// The tick service driven by hand: intervals, ids, blink phases and re-entrant clients.
#include "components/ticks/tick_service.h"

#include <gtest/gtest.h>
#include <string>

namespace kit {
namespace {

void ticks(TickService &service, int count)
{
    for (int i = 0; i < count; ++i)
        service.tick();
}

TEST(TickService, IntervalsInTicks)
{
    struct Case {
        std::uint32_t ms;
        int ticks;
    };
    // clang-format off
    constexpr Case cases[] = {
        {50, 1},    {100, 2},   {300, 5},   {1000, 18},   {27, 1},   {500, 9},
        {2000, 36}, {1, 1},     {83, 1},    {84, 2},      {65535, 1181},
        {4000000, 65535},  // more than the 16-bit countdown holds: the longest interval
    };
    // clang-format on
    TickService service;
    const int id = service.AddTickClient([] {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(service.SetTickInterval(id, c.ms), c.ticks);
        EXPECT_EQ(service.reload(id), c.ticks);
        EXPECT_EQ(service.countdown(id), c.ticks);
    }
    service.StopTickClient(id);
    EXPECT_EQ(service.SetTickInterval(id, 0), id); // 0 ms: nothing changes
    EXPECT_FALSE(service.isEnabled(id));
    EXPECT_LT(service.SetTickInterval(id + 1, 100), 0);
}

TEST(TickService, NewClientsAndIds)
{
    TickService service;
    const int first = service.AddTickClient([] {});
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(service.isEnabled(first));
    EXPECT_EQ(service.reload(first), 1000);
    EXPECT_EQ(service.countdown(first), 1000);
    const int second = service.AddTickClient([] {});
    const int third = service.AddTickClient([] {});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 2);
    service.RemoveTickClient(third);
    EXPECT_EQ(service.AddTickClient([] {}), 2); // the largest id comes back
    service.RemoveTickClient(first);
    EXPECT_EQ(service.AddTickClient([] {}), 3);
    service.RemoveTickClient(99); // unknown: ignored
    service.StopTickClient(99);
    EXPECT_EQ(service.clientCount(), 3u);
}

TEST(TickService, PeriodicClientRunsEveryNTicks)
{
    TickService service;
    std::string calls;
    const int id = service.AddTickClient([&] { calls += 'a'; });
    ticks(service, 5);
    EXPECT_EQ(calls, "");             // not enabled until an interval is set
    service.SetTickInterval(id, 166); // 3 ticks
    ticks(service, 2);
    EXPECT_EQ(calls, "");
    service.tick();
    EXPECT_EQ(calls, "a");
    ticks(service, 6);
    EXPECT_EQ(calls, "aaa");
    service.StopTickClient(id);
    ticks(service, 6);
    EXPECT_EQ(calls, "aaa");
    EXPECT_TRUE(service.AddTickClient(nullptr) >= 0); // no method: never called
    ticks(service, 3);
}

TEST(TickService, BlinkPhasesSpreadClientsOverSevenTicks)
{
    TickService service;
    std::string calls;
    for (int i = 0; i < 8; ++i) {
        const int id = service.AddBlinkClient([&calls, i] { calls += char('0' + i); });
        EXPECT_TRUE(service.isEnabled(id));
        EXPECT_TRUE(service.isBlinking(id));
        EXPECT_EQ(service.reload(id), i % 7);
    }
    std::string blink;
    for (int i = 0; i < 14; ++i) {
        service.tick();
        blink += service.blinkState() ? '1' : '0';
    }
    // Phase 1..6 then 0 (the blink state toggles with phase 0, where clients 0 and 7 run).
    EXPECT_EQ(calls, "123456"
                     "07"
                     "123456"
                     "07");
    EXPECT_EQ(blink, "0000001"
                     "1111110");
    EXPECT_EQ(service.tickPhase(), 0);
}

TEST(TickService, ClientMayRemoveItselfOrOthers)
{
    TickService service;
    std::string calls;
    int self = -1, victim = -1;
    self = service.AddTickClient([&] {
        calls += 's';
        service.RemoveTickClient(self);
    });
    service.AddTickClient([&] {
        calls += 'k';
        service.RemoveTickClient(victim);
    });
    victim = service.AddTickClient([&] { calls += 'v'; });
    const int last = service.AddTickClient([&] { calls += 'l'; });
    for (int id = 0; id <= last; ++id)
        service.SetTickInterval(id, 50);
    service.tick();
    EXPECT_EQ(calls, "skl"); // the victim was removed before its turn
    service.tick();
    EXPECT_EQ(calls, "sklkl");
    EXPECT_EQ(service.clientCount(), 2u);
}

TEST(TickService, ClientsAddedDuringATickWaitForTheNext)
{
    TickService service;
    std::string calls;
    int adds = 0;
    const int adder = service.AddTickClient([&] {
        if (adds++ == 0) {
            const int id = service.AddTickClient([&] { calls += 'n'; });
            service.SetTickInterval(id, 50);
        }
        calls += 'a';
    });
    service.SetTickInterval(adder, 50);
    service.tick();
    EXPECT_EQ(calls, "a");
    service.tick();
    EXPECT_EQ(calls, "aan");
}

TEST(TickService, BusyClientIsNotEnteredTwice)
{
    // A client that runs a nested event loop sees further ticks inside its own call.
    TickService service;
    std::string calls;
    int depth = 0;
    const int nesting = service.AddTickClient([&] {
        calls += 'p';
        if (depth++ == 0)
            ticks(service, 3);
        --depth;
    });
    const int other = service.AddTickClient([&] { calls += 'o'; });
    service.AddBlinkClient([&] {
        calls += 'b';
        if (depth == 0) {
            ++depth;
            ticks(service, 7); // a whole blink cycle nested: no second entry
            --depth;
        }
    });
    service.SetTickInterval(nesting, 50);
    service.SetTickInterval(other, 50);
    service.tick();
    // Outer tick: p, then three nested ticks serve only "o", then "o" of the outer tick.
    EXPECT_EQ(calls, "pooo"
                     "o");
    calls.clear();
    service.RemoveTickClient(nesting);
    service.RemoveTickClient(other);
    ticks(service, 3); // phase reaches 0: the blinker runs once, despite 7 nested ticks
    EXPECT_EQ(calls, "b");
}

TEST(TickService, BusyPeriodicClientIsRetriedOnTheNextTick)
{
    // The client re-arms itself inside its call, then a nested tick makes it fall due while it
    // is still running: it is not entered, only re-armed for the next tick.
    TickService service;
    std::string calls;
    int fast = -1;
    int countdownInside = -1;
    fast = service.AddTickClient([&] {
        calls += 'f';
        if (calls.size() == 1) {
            service.SetTickInterval(fast, 50);
            service.tick();
            countdownInside = service.countdown(fast);
        }
    });
    service.SetTickInterval(fast, 50);
    service.tick();
    EXPECT_EQ(calls, "f");
    EXPECT_EQ(countdownInside, 1);
    service.tick();
    EXPECT_EQ(calls, "ff");
}

TEST(TickService, ResetForgetsEverything)
{
    TickService service;
    int calls = 0;
    const int id = service.AddBlinkClient([&] { ++calls; });
    service.tick();
    service.reset();
    EXPECT_EQ(service.clientCount(), 0u);
    EXPECT_EQ(service.tickPhase(), 0);
    EXPECT_FALSE(service.isEnabled(id));
    EXPECT_EQ(service.AddBlinkClient([] {}), 0);
    EXPECT_EQ(service.reload(0), 0);
}

} // namespace
} // namespace kit
