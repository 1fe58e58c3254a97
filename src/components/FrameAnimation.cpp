#include "components/FrameAnimation.h"

#include "components/FrameClock.h"

#include <algorithm>
#include <cstdlib>

namespace Dunmorra {

FrameAnimation::FrameAnimation(QWidget* owner, int durationMs, const QEasingCurve& curve, Frame onFrame, Measure measure)
    : m_owner(owner)
    , m_durationMs(durationMs)
    , m_curve(curve)
    , m_onFrame(std::move(onFrame))
    , m_measure(std::move(measure))
{
}

FrameAnimation::~FrameAnimation()
{
    stop();
}

void FrameAnimation::start(double from, double to)
{
    stop();
    m_from = from;
    m_to = to;
    if (m_measure)
        m_shown = m_measure(from);
    // A move of less than a pixel is drawn at once.
    const bool seen = !m_measure || std::abs(m_measure(to) - m_shown) >= kQuarterPixels;
    FrameClock* clock = seen && m_owner && m_owner->isVisible() ? FrameClock::of(m_owner) : nullptr;
    if (!clock || !clock->isLive() || m_durationMs <= 0) {
        m_onFrame(to);
        return;
    }
    // The first frame is drawn at once, in the repaint of whatever started
    // the move (a sample's new figures), rather than one frame later in a
    // pass of its own; the clock's ticks then step the rest, and it plans
    // its next tick from what this frame drew.
    const std::chrono::nanoseconds now = clock->now();
    m_start = now - std::chrono::milliseconds(FrameClock::kFrameInterval);
    if (!step(now))
        return;
    m_clock = clock;
    clock->add(this);
}

void FrameAnimation::stop()
{
    if (!m_clock)
        return;
    m_clock->remove(this);
    m_clock = nullptr;
}

double FrameAnimation::valueAt(std::chrono::nanoseconds now, bool& last) const
{
    const double elapsed = std::chrono::duration<double, std::milli>(now - m_start).count();
    last = elapsed >= m_durationMs;
    if (last)
        return m_to;
    const double progress = m_curve.valueForProgress(std::max(0.0, elapsed / m_durationMs));
    return m_from + (m_to - m_from) * progress;
}

bool FrameAnimation::handsOver(double value, bool& last) const
{
    if (last || !m_measure)
        return true;
    const int at = m_measure(value);
    if (std::abs(at - m_shown) < kQuarterPixels)
        return false;
    last = std::abs(m_measure(m_to) - at) < kQuarterPixels;
    return true;
}

bool FrameAnimation::step(std::chrono::nanoseconds now)
{
    bool last = false;
    const double value = valueAt(now, last);
    if (!handsOver(value, last))
        return true;
    if (last) {
        m_onFrame(m_to);
        return false;
    }
    if (m_measure)
        m_shown = m_measure(value);
    m_onFrame(value);
    return true;
}

std::chrono::nanoseconds FrameAnimation::nextShownFrame(std::chrono::nanoseconds after,
                                                        std::chrono::nanoseconds interval) const
{
    if (interval <= std::chrono::nanoseconds::zero())
        return after;
    std::chrono::nanoseconds t = after;
    // The last frame is at most duration / interval + 1 away.
    for (;;) {
        t += interval;
        bool last = false;
        if (handsOver(valueAt(t, last), last))
            return t;
    }
}

void FrameAnimation::finish()
{
    m_onFrame(m_to);
}

} // namespace Dunmorra
