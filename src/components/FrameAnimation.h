#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace Dunmorra {

class FrameClock;

// An eased move of one value over a fixed time, stepped by the FrameClock of
// its widget's window. The widget draws what each frame hands it, the end
// value included (reached, or jumped to: `last`).
class FrameAnimation {
public:
    using Frame = std::function<void(double value, bool last)>;
    // Whether a frame at `value` would change what the widget shows. The
    // clock sleeps through frames that would change nothing; without it
    // every frame counts.
    using Shows = std::function<bool(double value, bool last)>;

    // The rule of the bars and rings, their ends measured in quarter device
    // pixels: a frame on the way shows a change once the end has moved a
    // whole pixel from where it is drawn (antialiasing would show a quarter,
    // but a pass for each quarter of a pixel is a move no one sees, paid
    // four times); the move's end is drawn to the quarter pixel.
    static bool movesVisibly(int quarterPixels, int shownQuarterPixels, bool last);

    FrameAnimation(QWidget* owner, int durationMs, const QEasingCurve& curve, Frame onFrame, Shows shows = {});
    ~FrameAnimation();
    FrameAnimation(const FrameAnimation&) = delete;
    FrameAnimation& operator=(const FrameAnimation&) = delete;

    // Moves from `from` to `to`, replacing a running move; its first frame
    // is handed over at once. Where nothing animates (the widget or its
    // window hidden, the window minimised) the end is handed over at once
    // instead.
    void start(double from, double to);
    // Stops where it is; no further frame.
    void stop();
    bool isRunning() const { return m_clock != nullptr; }
    double endValue() const { return m_to; }
    int duration() const { return m_durationMs; }

    // The first of the frames after `after`, `interval` apart, that changes
    // what is shown; the move's last frame if none before it does.
    std::chrono::nanoseconds nextShownFrame(std::chrono::nanoseconds after, std::chrono::nanoseconds interval) const;

private:
    friend class FrameClock;
    // The value at `now`, and whether the move has reached its end.
    double valueAt(std::chrono::nanoseconds now, bool& last) const;
    // One frame at `now`; false once the move has reached its end.
    bool step(std::chrono::nanoseconds now);
    // Hands over the end and stops (called by the clock, which drops it).
    void finish();
    void detach() { m_clock = nullptr; }

    QPointer<QWidget> m_owner;
    int m_durationMs;
    QEasingCurve m_curve;
    Frame m_onFrame;
    Shows m_shows;
    FrameClock* m_clock = nullptr;
    std::chrono::nanoseconds m_start{0};
    double m_from = 0;
    double m_to = 0;
};

} // namespace Dunmorra
