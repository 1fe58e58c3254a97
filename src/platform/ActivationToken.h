#pragma once

#include <QString>

#include <chrono>

namespace Dunmorra::Platform {

// The activation token a tray host offers just before it reports a click
// (ProvideXdgActivationToken): it stands for that one click, so it is used
// at most once, and not long after.
class ActivationToken {
public:
    using Clock = std::chrono::steady_clock;
    // Plasma offers one just before it reports a click on the item or on a
    // row of its menu; one older than this stands for a click long past.
    static constexpr std::chrono::seconds kLifetime{20};

    void offer(const QString& token, Clock::time_point now = Clock::now());
    // The token, once; empty when none came, it was taken, or it is stale.
    QString take(Clock::time_point now = Clock::now());

private:
    QString m_token;
    Clock::time_point m_offeredAt;
};

} // namespace Dunmorra::Platform
