#include "model/PollLoop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace Dunmorra {

namespace {

constexpr int kBeatMs = 1000;

// One precise second that every loop of the GUI thread with an interval of
// whole seconds sleeps to. Each loop re-armed after its own pass drifts by
// that pass's length, so the providers' one-, two- and three-second loops
// would each wake the thread at a phase of its own; on the same beat they
// share one wakeup. Runs only while some loop sleeps on it.
class Beat : public QObject {
public:
    static Beat* forThisThread()
    {
        // Never destroyed: the loops it holds unregister as they go.
        static Beat* const beat = new Beat;
        const QCoreApplication* app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread() ? beat : nullptr;
    }

    static bool fits(std::chrono::milliseconds interval)
    {
        return interval.count() > 0 && interval.count() % kBeatMs == 0;
    }

    // The loop passes on the first beat at least half a beat short of its
    // interval away: a loop started (or a deferred pass finished) between
    // two beats sleeps half a beat less or more once, then its interval.
    void sleep(PollLoop* loop, std::chrono::milliseconds interval)
    {
        cancel(loop);
        const int wanted = static_cast<int>(interval.count()) - kBeatMs / 2;
        int untilNext = kBeatMs;
        if (m_timer.isActive())
            untilNext = std::max(0, m_timer.remainingTime());
        else
            m_timer.start();
        int beats = 1;
        while (untilNext + (beats - 1) * kBeatMs < wanted)
            ++beats;
        m_sleepers.push_back({loop, beats});
    }

    void cancel(PollLoop* loop)
    {
        m_sleepers.erase(std::remove_if(m_sleepers.begin(), m_sleepers.end(),
                                        [loop](const Sleeper& s) { return s.loop == loop; }),
                         m_sleepers.end());
        if (m_sleepers.empty())
            m_timer.stop();
    }

    bool isSleeping(const PollLoop* loop) const
    {
        return std::any_of(m_sleepers.begin(), m_sleepers.end(), [loop](const Sleeper& s) { return s.loop == loop; });
    }

private:
    struct Sleeper {
        PollLoop* loop;
        int beats;
    };

    Beat()
    {
        m_timer.setInterval(kBeatMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Beat::beat);
    }

    void beat()
    {
        std::vector<QPointer<PollLoop>> due;
        for (Sleeper& s : m_sleepers) {
            if (--s.beats <= 0)
                due.push_back(s.loop);
        }
        m_sleepers.erase(std::remove_if(m_sleepers.begin(), m_sleepers.end(), [](const Sleeper& s) { return s.beats <= 0; }),
                         m_sleepers.end());
        // A pass may start, stop or re-arm any loop, its own included: each
        // due loop still waiting for nothing else passes once.
        for (const QPointer<PollLoop>& loop : due) {
            if (loop)
                QMetaObject::invokeMethod(loop.data(), "wake", Qt::DirectConnection);
        }
        if (m_sleepers.empty())
            m_timer.stop();
    }

    QTimer m_timer;
    std::vector<Sleeper> m_sleepers;
};

} // namespace

PollLoop::PollLoop(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PollLoop::fire);
}

PollLoop::~PollLoop()
{
    if (Beat* beat = Beat::forThisThread())
        beat->cancel(this);
}

void PollLoop::start(std::chrono::milliseconds interval, std::function<void()> pass, Order order)
{
    cancelSleep();
    ++m_generation;
    m_interval = interval;
    m_pass = std::move(pass);
    m_running = true;
    if (order == Order::PassFirst)
        m_timer.start(0);
    else
        sleep();
}

void PollLoop::stop()
{
    m_running = false;
    cancelSleep();
}

void PollLoop::sleep()
{
    if (Beat* beat = Beat::fits(m_interval) ? Beat::forThisThread() : nullptr) {
        m_onBeat = true;
        beat->sleep(this, m_interval);
    } else {
        m_timer.start(m_interval);
    }
}

void PollLoop::cancelSleep()
{
    m_timer.stop();
    if (m_onBeat) {
        m_onBeat = false;
        if (Beat* beat = Beat::forThisThread())
            beat->cancel(this);
    }
}

bool PollLoop::isSleeping() const
{
    if (m_timer.isActive())
        return true;
    const Beat* beat = m_onBeat ? Beat::forThisThread() : nullptr;
    return beat && beat->isSleeping(this);
}

void PollLoop::wake()
{
    // Restarted by an earlier pass of this beat: it sleeps anew.
    if (isSleeping())
        return;
    m_onBeat = false;
    fire();
}

void PollLoop::fire()
{
    if (!m_running)
        return;
    const int generation = m_generation;
    m_deferred = false;
    m_inPass = true;
    if (m_pass)
        m_pass();
    m_inPass = false;
    // The pass may have restarted or stopped the loop.
    if (m_running && generation == m_generation && !m_deferred && !isSleeping())
        sleep();
}

int PollLoop::deferPass()
{
    if (!m_inPass)
        return -1;
    m_deferred = true;
    return m_generation;
}

void PollLoop::finishPass(int token)
{
    if (token < 0 || !m_running || token != m_generation || isSleeping())
        return;
    sleep();
}

void PollLoop::runPassNow()
{
    if (!m_running || !isSleeping())
        return;
    cancelSleep();
    fire();
}

} // namespace Dunmorra
