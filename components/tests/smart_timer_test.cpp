// TSmartTimer on a hand-driven tick service.
#include "components/ticks/smart_timer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kit {
namespace {

// Drives a local TickService by hand, one tick() per tick, so no real time passes and the expected
// counts are exact. The tests set time, cycles or mode on a TSmartTimer, then check its events and
// its client in the service: id, reload and enabled state. Each service is declared before its
// timer, because the timer's destructor still removes its client from it. With the time left at 50
// ms, a ticking or iterating timer fires on each tick.
void ticks(TickService &service, int count)
{
    for (int i = 0; i < count; ++i)
        service.tick();
}

TEST(SmartTimer, TimeStaysWithinItsRange)
{
    TickService service;
    TSmartTimer timer(service);
    EXPECT_EQ(timer.Time(), 50);
    EXPECT_EQ(timer.TimerMode(), TTimerMode::tmStopped);
    EXPECT_EQ(timer.Cycles(), 1);
    EXPECT_EQ(timer.clientId(), -1);
    struct Case {
        // Wider than the stored type, so 70000 reaches SetTime whole and is held at 65535; cut to
        // 16 bits it would arrive as 4464.
        std::int64_t set;
        std::uint16_t stored;
    };
    constexpr Case cases[] = {{20, 50},     {0, 50},        {-5, 50},      {50, 50},
                              {1000, 1000}, {65535, 65535}, {70000, 65535}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        timer.SetTime(c.set);
        EXPECT_EQ(timer.Time(), c.stored);
    }
}

TEST(SmartTimer, TickingFiresEveryPeriodWithTheBlinkState)
{
    TickService service;
    TSmartTimer timer(service);
    int events = 0;
    TSmartTimer *sender = nullptr;
    timer.SetTimerEvent([&](TSmartTimer &from, bool) {
        ++events;
        sender = &from;
    });
    timer.SetTime(166); // 3 ticks
    timer.SetTimerMode(TTimerMode::tmTicking);
    // With a period of three, the events fall on ticks 3, 6 and 9.
    ticks(service, 9);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(sender, &timer);
    timer.SetTime(111); // applies at once: 2 ticks
    EXPECT_EQ(service.reload(timer.clientId()), 2);
    ticks(service, 4);
    EXPECT_EQ(events, 5);
    timer.SetTimerMode(TTimerMode::tmStopped);
    const int id = timer.clientId();
    ticks(service, 10);
    EXPECT_EQ(events, 5);
    EXPECT_EQ(id, timer.clientId()); // the client is kept while stopped
    EXPECT_FALSE(service.isEnabled(id));
}

TEST(SmartTimer, IterateFiresCyclesTimesThenStops)
{
    struct Case {
        std::int32_t cycles;
        int events;
    };
    // Zero and negative counts still give one event, and Cycles ends at 0 in each case, even from
    // -4.
    constexpr Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cycles);
        TickService service;
        TSmartTimer timer(service);
        int events = 0;
        timer.SetTimerEvent([&](TSmartTimer &, bool) { ++events; });
        timer.SetCycles(c.cycles);
        timer.SetTimerMode(TTimerMode::tmIterate);
        // Far more ticks than the three events need, so a timer that did not stop would show extra
        // ones.
        ticks(service, 20);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(timer.TimerMode(), TTimerMode::tmStopped);
        EXPECT_EQ(timer.Cycles(), 0);
        EXPECT_GE(timer.clientId(), 0);
        EXPECT_FALSE(service.isEnabled(timer.clientId()));
    }
}

TEST(SmartTimer, TimeChangeWhileIteratingWaitsForTheNextStart)
{
    TickService service;
    TSmartTimer timer(service);
    timer.SetCycles(100);
    timer.SetTime(111);
    timer.SetTimerMode(TTimerMode::tmIterate);
    const int id = timer.clientId();
    timer.SetTime(555);
    // The running client keeps the 2 ticks of 111 ms; the 555 ms count only from the next mode
    // change.
    EXPECT_EQ(service.reload(id), 2);
    timer.SetTimerMode(TTimerMode::tmTicking); // a new client with the new time
    EXPECT_EQ(service.reload(timer.clientId()), 10);
    EXPECT_EQ(service.clientCount(), 1u);
}

TEST(SmartTimer, BlinkingUsesAPhaseOfItsOwn)
{
    TickService service;
    TSmartTimer first(service), second(service);
    std::string calls;
    first.SetTimerEvent([&](TSmartTimer &, bool high) { calls += high ? 'A' : 'a'; });
    second.SetTimerEvent([&](TSmartTimer &, bool high) { calls += high ? 'B' : 'b'; });
    first.SetTimerMode(TTimerMode::tmBlinking);  // phase 0
    second.SetTimerMode(TTimerMode::tmBlinking); // phase 1
    // Tick 1 has phase 1 and gives "b", tick 7 has phase 0 and gives "A", tick 8 gives "B", and
    // tick 14 turns the state low again for "a".
    ticks(service, 14);
    EXPECT_EQ(calls, "bABa");                   // the state turns high with phase 0
    second.SetTimerMode(TTimerMode::tmTicking); // blinking client replaced by a periodic one
    EXPECT_FALSE(service.isBlinking(second.clientId()));
    EXPECT_EQ(service.clientCount(), 2u);
}

TEST(SmartTimer, DestroyedTimerLeavesNoClient)
{
    TickService service;
    {
        TSmartTimer timer(service);
        timer.SetTimerMode(TTimerMode::tmTicking);
        EXPECT_EQ(service.clientCount(), 1u);
    }
    EXPECT_EQ(service.clientCount(), 0u);
    // A client left behind would be called here for a timer that no longer exists.
    service.tick();
}

TEST(SmartTimer, EventMayDestroyItsOwnTimerOrAnother)
{
    TickService service;
    auto self = std::make_unique<TSmartTimer>(service);
    auto other = std::make_unique<TSmartTimer>(service);
    int otherEvents = 0;
    // The running timer is reset last, since the lambda it holds must not use its captures after
    // that.
    self->SetTimerEvent([&](TSmartTimer &, bool) {
        other.reset();
        self.reset();
    });
    other->SetTimerEvent([&](TSmartTimer &, bool) { ++otherEvents; });
    self->SetCycles(1);
    self->SetTimerMode(TTimerMode::tmIterate);
    other->SetTimerMode(TTimerMode::tmTicking);
    // Both timers are due on this tick, so the service must skip a client removed before its turn.
    service.tick();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(otherEvents, 0);
    EXPECT_EQ(service.clientCount(), 0u);
    ticks(service, 3);
}

TEST(SmartTimer, EventMayChangeTheMode)
{
    TickService service;
    TSmartTimer timer(service);
    int events = 0;
    timer.SetTimerEvent([&](TSmartTimer &sender, bool) {
        // Ticking gives events 1 and 2 and leaves Cycles at 3; the restart adds three more, hence
        // 5 in all.
        if (++events == 2)
            sender.SetTimerMode(TTimerMode::tmIterate); // restart with Cycles 3
    });
    timer.SetCycles(3);
    timer.SetTimerMode(TTimerMode::tmTicking);
    ticks(service, 20);
    EXPECT_EQ(events, 5);
    EXPECT_EQ(timer.TimerMode(), TTimerMode::tmStopped);
}

} // namespace
} // namespace kit
