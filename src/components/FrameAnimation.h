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
// value included (reached, or jumped to).
//
// With a measure (where a value puts the widget's moving edge, in quarter
// device pixels), only the frames that move that edge a whole pixel are
// handed over, and the clock sleeps through the others. Antialiasing would
// show a quarter of a pixel, but a repaint pass for each quarter is a motion
// no one sees, paid four times. A move of less than a pixel is drawn at once
// (over 0.4 s it could not be seen as a motion), and a frame that leaves less
// than a pixel to go draws the end: a core going from 1 to 2 % then takes one
// frame where it took six.
class FrameAnimation {
public:
    using Frame = std::function<void(double value)>;
    using Measure = std::function<int(double value)>;
    static constexpr int kQuarterPixels = 4;

    FrameAnimation(QWidget* owner, int durationMs, const QEasingCurve& curve, Frame onFrame, Measure measure = {});
    ~FrameAnimation();
    FrameAnimation(const FrameAnimation&) = delete;
    FrameAnimation& operator=(const FrameAnimation&) = delete;

    // Moves from `from` to `to`, replacing a running move; its first frame
    // is taken at once. Where nothing animates (the widget or its
    // window hidden, the window minimised) the end is handed over at once
    // instead.
    void start(double from, double to);
    // Stops where it is; no further frame.
    void stop();
    bool isRunning() const { return m_clock != nullptr; }
    double endValue() const { return m_to; }
    int duration() const { return m_durationMs; }

    // The first of the frames after `after`, `interval` apart, that is
    // handed over; the move's last frame if none before it is.
    std::chrono::nanoseconds nextShownFrame(std::chrono::nanoseconds after, std::chrono::nanoseconds interval) const;

private:
    friend class FrameClock;
    // The value at `now`, and whether the move has reached its end.
    double valueAt(std::chrono::nanoseconds now, bool& last) const;
    // Whether a frame at `value` is handed over, and whether it then draws
    // the end.
    bool handsOver(double value, bool& last) const;
    // One frame at `now`; false once the move has reached its end.
    bool step(std::chrono::nanoseconds now);
    // Hands over the end and stops (called by the clock, which drops it).
    void finish();
    void detach() { m_clock = nullptr; }

    QPointer<QWidget> m_owner;
    int m_durationMs;
    QEasingCurve m_curve;
    Frame m_onFrame;
    Measure m_measure;
    // Where the last frame handed over put the edge (with a measure).
    int m_shown = 0;
    FrameClock* m_clock = nullptr;
    std::chrono::nanoseconds m_start{0};
    double m_from = 0;
    double m_to = 0;
};

} // namespace Dunmorra
