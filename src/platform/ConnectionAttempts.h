#pragma once

#include <chrono>

namespace Dunmorra::Platform {

// When to try again to reach a server that did not answer. Each failure in
// a row waits longer before the next attempt, but never longer than
// kLongestWait: where none runs, most readings cost nothing, and a server
// that starts hours later is still tried within kLongestWait and one
// reading's interval of its start.
class ConnectionAttempts {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kWaitStep{3};
    static constexpr std::chrono::seconds kLongestWait{9};

    bool due(Clock::time_point now) const;
    void failed(Clock::time_point now);
    void succeeded() { m_failedInARow = 0; }

private:
    int m_failedInARow = 0;
    Clock::time_point m_lastFailure;
};

} // namespace Dunmorra::Platform
