/*
 * Steps every running FrameAnimation of one window from one single-shot timer, all at one clock
 * reading per tick. FrameAnimation::start draws a move's first frame, then calls add(). Each
 * tick() steps a copy of the running list and drops moves that ended or whose widget is hidden.
 * plan() then arms the timer for the earliest frame any remaining move would hand over. A manual
 * clock records that time but never starts the timer, so its owner calls tick() itself; hiding or
 * minimising the window makes every move jump to its end.
 */
#include "components/FrameClock.h"

#include "components/FrameAnimation.h"
#include "model/Clock.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace Dunmorra {

FrameClock::FrameClock(QWidget* window, const Clock& clock, bool selfDriven)
    : QObject(window)
    , m_window(window)
    , m_clock(clock)
    , m_selfDriven(selfDriven)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
    window->installEventFilter(this);
}

FrameClock::~FrameClock()
{
    // The window is going: its pieces keep what they show, no last frame.
    for (FrameAnimation* animation : m_running)
        animation->detach();
}

// Parented to the window, the clock is found again as its direct child and is deleted along with
// the window.
FrameClock* FrameClock::of(QWidget* widget)
{
    QWidget* window = widget->window();
    if (auto* clock = window->findChild<FrameClock*>(QString(), Qt::FindDirectChildrenOnly))
        return clock;
    return new FrameClock(window, Clock::system(), true);
}

// The old clock's moves are given their end value before it goes, and deleting it leaves a single
// direct child for of() to find.
FrameClock* FrameClock::installManual(QWidget* window, const Clock& clock)
{
    if (auto* old = window->findChild<FrameClock*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->finishAll();
        delete old;
    }
    return new FrameClock(window, clock, false);
}

std::chrono::nanoseconds FrameClock::now() const
{
    return m_clock.monotonic();
}

bool FrameClock::isLive() const
{
    return m_window->isVisible() && !m_window->isMinimized();
}

void FrameClock::tick()
{
    if (!isLive()) {
        finishAll();
        return;
    }
    // A timer may fire a little early: the frame is the one it was set for.
    std::chrono::nanoseconds t = now();
    if (m_selfDriven && m_due && *m_due > t)
        t = *m_due;
    // A frame only repaints, but a piece may stop or restart a move from it:
    // step a copy and skip what left the list meanwhile.
    const std::vector<FrameAnimation*> frame = m_running;
    for (FrameAnimation* animation : frame) {
        if (std::find(m_running.begin(), m_running.end(), animation) == m_running.end())
            continue;
        const QWidget* owner = animation->m_owner;
        const bool shown = owner && owner->isVisible();
        if (shown && animation->step(t))
            continue;
        remove(animation);
        animation->detach();
        // A hidden widget's move hands over its end here; a move whose step() returned false has
        // already drawn it.
        if (!shown)
            animation->finish();
    }
    plan(t);
}

void FrameClock::plan(std::chrono::nanoseconds from)
{
    if (m_running.empty()) {
        m_due.reset();
        m_timer.stop();
        return;
    }
    const std::chrono::nanoseconds interval = std::chrono::milliseconds(kFrameInterval);
    // Each move reports its next frame that moves an edge a whole pixel; the earliest wins, so the
    // timer sleeps through frames no one would see.
    std::chrono::nanoseconds due = m_running.front()->nextShownFrame(from, interval);
    for (const FrameAnimation* animation : m_running)
        due = std::min(due, animation->nextShownFrame(from, interval));
    armFor(due);
}

void FrameClock::armFor(std::chrono::nanoseconds due)
{
    m_due = due;
    if (!m_selfDriven)
        return;
    // Rounding up keeps the timer from firing before the due time: 66.2 ms left waits 67 ms, and a
    // due time already passed waits 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now());
    m_timer.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
}

void FrameClock::add(FrameAnimation* animation)
{
    if (std::find(m_running.begin(), m_running.end(), animation) == m_running.end())
        m_running.push_back(animation);
    // Its first frame was just drawn: its next shown one may come before
    // the tick planned for the others.
    const std::chrono::nanoseconds due = animation->nextShownFrame(now(), std::chrono::milliseconds(kFrameInterval));
    if (!m_due || due < *m_due)
        armFor(due);
}

void FrameClock::remove(FrameAnimation* animation)
{
    m_running.erase(std::remove(m_running.begin(), m_running.end(), animation), m_running.end());
    if (m_running.empty()) {
        m_timer.stop();
        m_due.reset();
    }
}

void FrameClock::finishAll()
{
    // The list is emptied and every move detached before any finishes, so a frame callback that
    // starts a new move adds it to an empty list.
    const std::vector<FrameAnimation*> running = std::exchange(m_running, {});
    m_timer.stop();
    m_due.reset();
    for (FrameAnimation* animation : running)
        animation->detach();
    for (FrameAnimation* animation : running)
        animation->finish();
}

bool FrameClock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && !m_running.empty()) {
        if (event->type() == QEvent::Hide || (event->type() == QEvent::WindowStateChange && m_window->isMinimized()))
            finishAll();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Dunmorra
