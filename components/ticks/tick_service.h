// The tick service: one time base of 55 ms ticks per program, driving any number of clients.
// Periodic clients are called every n ticks; blinking clients once in every 7 ticks, each at a
// phase of its own, so up to seven of them are spread over different ticks. The service is a
// plain model: tick() performs one tick; in the programs a 55 ms Qt timer calls it (see
// qt/tick_timer.h), tests call it by hand.
//
// Re-entrancy: a client's method may add or remove clients (itself included) and may run a
// nested event loop that delivers further ticks. Each tick serves the clients that existed when
// it began, each at most once, skipping those removed meanwhile; a client whose method is still
// running is not entered again (a periodic one is retried on the next tick).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

using TickMethod = std::function<void()>;

class TickService {
public:
    static constexpr int tickMilliseconds = 55;
    static constexpr int phaseCount = 7;

    // The program's one service.
    static TickService &instance();

    // Adds a periodic client, not yet enabled (SetTickInterval enables it), reload and
    // countdown 1000. The id is one more than the largest id in the list, 0 for an empty list
    // (so the id of the last client removed comes back).
    int AddTickClient(TickMethod method);
    // Adds an enabled blinking client with the next phase of the dealer (0, 1, ..., 6, 0, ...).
    int AddBlinkClient(TickMethod method);
    // 0 ms does nothing and returns the id; otherwise the interval becomes ms / 55.5 ticks,
    // rounded to nearest (at least 1, at most 65535), the countdown restarts and the client is
    // enabled; returns the ticks set. A negative result when no client has the id.
    int SetTickInterval(int id, std::uint32_t milliseconds);
    void StopTickClient(int id);   // disables; the record stays
    void RemoveTickClient(int id); // an unknown id is ignored

    // One tick: advance the phase (toggling the blink state when it wraps to 0), then serve the
    // enabled clients in list order.
    void tick();

    int tickPhase() const { return m_phase; } // 0..6
    bool blinkState() const { return m_blinkState; }
    std::size_t clientCount() const { return m_clients.size(); }
    bool isEnabled(int id) const; // false for an unknown id
    bool isBlinking(int id) const;
    int reload(int id) const;    // interval in ticks, or the blink phase; -1 when unknown
    int countdown(int id) const; // -1 when unknown

    // Forgets every client and starts phase, blink state and dealer afresh (tests).
    void reset();

private:
    struct Client {
        bool busy = false;
        bool enabled = false;
        bool blinking = false;
        bool removed = false;
        int id = 0;
        std::uint16_t reload = 1000;
        std::uint16_t countdown = 1000;
        TickMethod method;
    };
    Client *find(int id) const;
    void serve(const std::shared_ptr<Client> &client);

    std::vector<std::shared_ptr<Client>> m_clients; // registration order
    int m_phase = 0;
    bool m_blinkState = false;
    int m_blinkDealer = 0;
};

// The tick service of the program, under the names the components use.
int AddTickClient(TickMethod method);
int AddBlinkClient(TickMethod method);
int SetTickInterval(int id, std::uint32_t milliseconds);
void StopTickClient(int id);
void RemoveTickClient(int id);

} // namespace kit
