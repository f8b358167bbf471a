// The spin selector's items, position, stepping and repeat, and its layout and font fitting.
#include "components/spin/spin_model.h"

#include "components/bars/bar_fields.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Holds the items, the shown index and the state of a held button, and computes the selector's
// geometry and font size. Changes of index go through setPosition, or through setPosText when the
// list is replaced, and both keep it inside the list so the field getters can index directly.
// press steps once and sets the tick interval, onTick steps again while the button is held, and
// release stops the ticks and reports the change. The tick callback holds a weak reference to a
// flag that the destructor clears, so a late tick does not reach a dead model.
TextSpinModel::TextSpinModel(TickService &service) : m_service(service), m_items(defaultItems())
{
    std::weak_ptr<bool> alive = m_alive;
    m_clientId = m_service.AddTickClient([this, alive] {
        if (auto still = alive.lock(); still && *still)
            onTick();
    });
}

TextSpinModel::~TextSpinModel()
{
    *m_alive = false;
    m_service.RemoveTickClient(m_clientId);
}

std::vector<std::string> TextSpinModel::defaultItems()
{
    return {"1 usec | 23 | 1e-6",   "10 usec | 100 | 1e-5",     "100 usec | 56 | 1e-4",
            "1 msec | 345 | 0.001", "10 msec | clGreen | 0.01", "100 msec | clRed | 0.1"};
}

void TextSpinModel::setPosText(const std::vector<std::string> &items)
{
    m_items = items;
    // Keep the position inside the new list, so no read goes past its end.
    m_position = m_items.empty() ? 0 : std::clamp<int>(m_position, 0, m_items.size() - 1);
    // Called even if the index stayed the same, since it may now stand for another text.
    if (m_onPositionChanged)
        m_onPositionChanged();
}

bool TextSpinModel::setPosition(int position)
{
    const int count = static_cast<int>(m_items.size());
    if (count == 0)
        position = 0;
    else if (position >= count)
        position = m_limiter ? count - 1 : 0;
    else if (position < 0)
        position = m_limiter ? 0 : count - 1;
    // Compared after limiting, so asking for 9 while at the last of six items with Limiter set
    // returns false and calls nothing.
    if (position == m_position)
        return false;
    m_position = position;
    if (m_onPositionChanged)
        m_onPositionChanged();
    return true;
}

std::string TextSpinModel::PosString() const
{
    return m_items.empty() ? std::string() : FirstBarField(m_items[m_position]);
}

int TextSpinModel::PosInteger() const
{
    return m_items.empty() ? 0 : BarFieldInt(m_items[m_position]);
}

TColor TextSpinModel::PosColor() const
{
    return m_items.empty() ? 0 : BarFieldColor(m_items[m_position]);
}

double TextSpinModel::PosFloat() const
{
    return m_items.empty() ? 0.0 : BarFieldFloat(m_items[m_position]);
}

void TextSpinModel::selectWhere(const std::function<bool(const std::string &)> &match, bool &found)
{
    found = false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (match(m_items[i])) {
            // Set apart from setPosition's result, which is false when the matching item is
            // already shown.
            found = true;
            setPosition(static_cast<int>(i));
            return;
        }
    }
}

bool TextSpinModel::setPosString(const std::string &text)
{
    bool found;
    selectWhere([&](const std::string &item) { return FirstBarField(item) == text; }, found);
    return found;
}

bool TextSpinModel::setPosInteger(int value)
{
    bool found;
    // A second field that is no number reads as 0, as in "red|clRed", so a search for 0 stops at
    // such an item.
    selectWhere([&](const std::string &item) { return BarFieldInt(item) == value; }, found);
    return found;
}

bool TextSpinModel::setPosColor(TColor color)
{
    bool found;
    selectWhere([&](const std::string &item) { return BarFieldColor(item) == color; }, found);
    return found;
}

bool TextSpinModel::setPosFloat(double value)
{
    bool found;
    // Exact comparison: 0.1 finds "0.1", but a computed value that is off in the last bit finds
    // nothing.
    selectWhere([&](const std::string &item) { return BarFieldFloat(item) == value; }, found);
    return found;
}

bool TextSpinModel::step(SpinButton direction)
{
    const int count = static_cast<int>(m_items.size());
    if (count == 0 || direction == SpinButton::None)
        return false;
    const int next = m_position + (direction == SpinButton::Up ? 1 : -1);
    // Tested before setPosition, which would clamp silently and hide that the end was reached.
    if (m_limiter && (next < 0 || next >= count))
        return false;
    setPosition(next);
    // True even when a single item wraps onto itself, so onChanging still fires.
    return true;
}

void TextSpinModel::stepped()
{
    m_changed = true;
    if (m_onChanging)
        m_onChanging();
}

void TextSpinModel::press(SpinButton button)
{
    // Cleared at each press, so release reports steps of this press alone.
    m_changed = false;
    m_pressed = button;
    if (!step(button))
        return;
    stepped();
    if (m_repSpeed >= minimumRepSpeed)
        m_service.SetTickInterval(m_clientId, repeatStartMilliseconds);
}

void TextSpinModel::onTick()
{
    if (!m_painted || m_repSpeed < minimumRepSpeed || m_pressed == SpinButton::None)
        return;
    // The new interval is RepSpeed mod 2001: 100 stays 100, 2500 becomes 499. It is set before
    // stepped(), so a handler that calls release() leaves the ticks stopped.
    const bool didStep = step(m_pressed);
    // A period of 0 (RepSpeed 2001, 4002, ...) keeps the interval running.
    m_service.SetTickInterval(m_clientId, static_cast<std::uint32_t>(m_repSpeed % 2001));
    if (didStep)
        stepped();
}

void TextSpinModel::release()
{
    m_service.StopTickClient(m_clientId);
    m_pressed = SpinButton::None;
    if (m_changed && m_onChanged)
        m_onChanged();
}

SpinLayout layoutSpin(const FrameRect &inner)
{
    SpinLayout layout;
    const int m = static_cast<int>(std::lround(0.04 * inner.height()));
    layout.margin = m;
    FrameRect text{inner.left + m, inner.top + m, inner.right - m, inner.bottom - m};
    // Rounded down; the lower button ends at text.bottom and takes the odd pixel. An inner area of
    // 98 x 28 at 0,0 has margin 1, h2 13, buttons from 97 - 19 = 78 to 97, and text from 1 to 75.
    const int h2 = text.height() / 2;
    layout.up = {text.right - 3 * h2 / 2, text.top, text.right, text.top + h2};
    layout.down = {layout.up.left, layout.up.bottom, text.right, text.bottom};
    // Narrowed last, because both buttons are placed from the old right edge.
    text.right = layout.up.left - 3 * m;
    layout.text = text;
    return layout;
}

int fitFontPoints(int areaHeight, int startPoints, const std::function<int(int)> &pixelHeight)
{
    constexpr int minPoints = 1, maxPoints = 200;
    int points = std::clamp(startPoints, minPoints, maxPoints);
    const auto fitted = [&](int p) { return static_cast<int>(std::lround(pixelHeight(p) * 1.1)); };
    // Growing stops at the first size whose value reaches the area, shrinking at the first that
    // fits. If 13 points give 19 and 14 give 21, an area of 20 ends at 14 from below and at 13
    // from above.
    if (areaHeight >= pixelHeight(points)) {
        while (points < maxPoints && areaHeight > fitted(points))
            ++points;
    } else {
        while (points > minPoints && areaHeight < fitted(points))
            --points;
    }
    return points;
}

} // namespace kit
