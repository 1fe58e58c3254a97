#include "platform/ConnectionAttempts.h"

#include <algorithm>

namespace Dunmorra::Platform {

bool ConnectionAttempts::due(Clock::time_point now) const
{
    if (m_failedInARow == 0 || now < m_lastFailure)
        return true;
    // The first failure is tried again at once: at login the server often
    // starts a moment after us.
    constexpr int kLongestSteps = static_cast<int>(kLongestWait / kWaitStep);
    const auto wait = kWaitStep * std::min(m_failedInARow - 1, kLongestSteps);
    return now - m_lastFailure >= wait;
}

void ConnectionAttempts::failed(Clock::time_point now)
{
    ++m_failedInARow;
    m_lastFailure = now;
}

} // namespace Dunmorra::Platform
