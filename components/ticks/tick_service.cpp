// The tick service model: client records, the phase and blink state, and one tick's pass.
#include "components/ticks/tick_service.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Keeps the list of tick clients and makes one pass over it per tick. tick() advances the phase
// and hands the clients to serve(), which decides by countdown or by phase whether a method is
// due. Records are held by shared pointers, so a running pass can still read one that
// RemoveTickClient has taken off the list and see its removed mark. The single instance is built
// on the first call and is what the free functions at the end use.
TickService &TickService::instance()
{
    static TickService service;
    return service;
}

// The returned pointer is good only while the record stays in the list. Adding other clients does
// not disturb it, as the vector moves its pointers and not the records.
TickService::Client *TickService::find(int id) const
{
    for (const auto &client : m_clients) {
        if (client->id == id)
            return client.get();
    }
    return nullptr;
}

int TickService::AddTickClient(TickMethod method)
{
    int id = 0;
    if (!m_clients.empty()) {
        int largest = m_clients.front()->id;
        for (const auto &client : m_clients)
            largest = std::max(largest, client->id);
        // Gaps are not refilled: with ids 0 and 2 in the list the next one is 3.
        id = largest + 1;
    }
    auto client = std::make_shared<Client>();
    client->id = id;
    client->method = std::move(method);
    m_clients.push_back(std::move(client));
    return id;
}

int TickService::AddBlinkClient(TickMethod method)
{
    const int id = AddTickClient(std::move(method));
    Client *client = find(id);
    client->blinking = true;
    client->enabled = true;
    // For a blinking client reload holds its phase, not an interval, and serve() leaves its
    // countdown alone.
    client->reload = static_cast<std::uint16_t>(m_blinkDealer);
    m_blinkDealer = (m_blinkDealer + 1) % phaseCount;
    return id;
}

int TickService::SetTickInterval(int id, std::uint32_t milliseconds)
{
    Client *client = find(id);
    if (client == nullptr)
        return -1;
    if (milliseconds == 0)
        return id;
    // 2 ms / 111 is never exactly a half, so plain rounding is the nearest-even rule too.
    const double ticks = std::nearbyint(static_cast<double>(milliseconds) / 55.5);
    // Clamped as a double, before the cast to 16 bits. 1000 ms gives 18.02 and so 18 ticks; 20 ms
    // gives 0.36, which rounds to 0 and is raised to 1.
    const auto interval = static_cast<std::uint16_t>(std::clamp(ticks, 1.0, 65535.0));
    client->reload = interval;
    client->countdown = interval;
    client->enabled = true;
    return interval;
}

void TickService::StopTickClient(int id)
{
    if (Client *client = find(id))
        client->enabled = false;
}

void TickService::RemoveTickClient(int id)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [id](const auto &client) { return client->id == id; });
    if (it == m_clients.end())
        return;
    (*it)->removed = true;
    // The removed mark has to be set before this, since erasing invalidates the iterator and may
    // free the record.
    m_clients.erase(it);
}

void TickService::tick()
{
    // The phase moves before the clients are served, so after a reset the first tick runs at phase
    // 1 and a client of phase 0 has its first turn on the seventh, together with the toggled blink
    // state.
    if (++m_phase >= phaseCount) {
        m_phase = 0;
        m_blinkState = !m_blinkState;
    }
    // The clients of this tick: those added meanwhile wait for the next one, those removed
    // meanwhile are skipped (the snapshot keeps their records alive until the pass ends).
    const std::vector<std::shared_ptr<Client>> snapshot = m_clients;
    for (const auto &client : snapshot) {
        if (!client->removed)
            serve(client);
    }
}

void TickService::serve(const std::shared_ptr<Client> &client)
{
    // A disabled client does not count down either; its countdown stands still until
    // SetTickInterval restarts it.
    if (!client->method || !client->enabled)
        return;
    if (client->blinking) {
        if (client->reload != m_phase || client->busy)
            return;
    } else {
        // With a countdown of 3, two ticks return here and the third goes on to the method.
        if (--client->countdown != 0)
            return;
        if (client->busy) {
            client->countdown = 1;
            return;
        }
    }
    // A copy of the method: the client may remove itself and so drop the original.
    const TickMethod method = client->method;
    // The mark matters when the method runs a nested event loop: a further tick may then reach
    // this client while its method is still on the stack.
    client->busy = true;
    method();
    client->busy = false;
    // reload is read after the method returns, so an interval the method set itself takes effect,
    // and the full period counts from the end of the call.
    if (!client->blinking && !client->removed)
        client->countdown = client->reload;
}

bool TickService::isEnabled(int id) const
{
    const Client *client = find(id);
    return client != nullptr && client->enabled;
}

bool TickService::isBlinking(int id) const
{
    const Client *client = find(id);
    return client != nullptr && client->blinking;
}

int TickService::reload(int id) const
{
    // The 16-bit value is widened to int, which keeps -1 distinct from an interval of 65535.
    const Client *client = find(id);
    return client == nullptr ? -1 : client->reload;
}

int TickService::countdown(int id) const
{
    const Client *client = find(id);
    return client == nullptr ? -1 : client->countdown;
}

void TickService::reset()
{
    // Marked as well as cleared, because a pass under way still has these records in its snapshot
    // and would serve them.
    for (const auto &client : m_clients)
        client->removed = true;
    m_clients.clear();
    m_phase = 0;
    m_blinkState = false;
    m_blinkDealer = 0;
}

// This and the functions below reach only the shared instance; a TSmartTimer built on another
// service calls that one directly.
int AddTickClient(TickMethod method)
{
    return TickService::instance().AddTickClient(std::move(method));
}

int AddBlinkClient(TickMethod method)
{
    return TickService::instance().AddBlinkClient(std::move(method));
}

int SetTickInterval(int id, std::uint32_t milliseconds)
{
    return TickService::instance().SetTickInterval(id, milliseconds);
}

void StopTickClient(int id) { TickService::instance().StopTickClient(id); }

void RemoveTickClient(int id) { TickService::instance().RemoveTickClient(id); }

} // namespace kit
