#include "platform/ConnectionAttempts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Dunmorra::Platform;
using namespace std::chrono_literals;
using Clock = ConnectionAttempts::Clock;

// An hour of readings with no server answering, at the application's pace
// and at others: most readings try nothing, yet no two attempts lie further
// apart than the longest wait and one reading, so a server that starts at
// any moment of the hour, its end included, is tried that soon.
TEST(ConnectionAttempts, ThinOutForAnHourYetAServerThatStartsIsTriedSoon)
{
    struct Case {
        std::chrono::milliseconds pace;
        int mostAttemptsInAHundredReadings;
    };
    const Case cases[] = {
        {3000ms, 40},  // the application's: one reading in three
        {1000ms, 15},
        {3250ms, 40},  // each reading a little late on a busy machine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pace.count());
        ConnectionAttempts attempts;
        const Clock::time_point start{};
        Clock::time_point now = start, lastAttempt = start;
        auto longestGap = Clock::duration::zero();
        int readings = 0, tried = 0;
        for (; now - start < 1h; now += c.pace, ++readings) {
            if (!attempts.due(now))
                continue;
            if (tried > 0)
                longestGap = std::max(longestGap, now - lastAttempt);
            ++tried;
            lastAttempt = now;
            attempts.failed(now);
        }
        EXPECT_LE(tried * 100, readings * c.mostAttemptsInAHundredReadings) << tried << " of " << readings;
        EXPECT_LE(longestGap, ConnectionAttempts::kLongestWait + c.pace);
        EXPECT_LE(start + 1h - lastAttempt, ConnectionAttempts::kLongestWait + c.pace) << "tried to the hour's end";
        if (c.pace == 3000ms) {
            EXPECT_LE(longestGap, 12s) << "a server that starts is found within 12 s";
        }
    }
}

// A server found and lost again is looked for at the next reading: the
// failures before it found one no longer count.
TEST(ConnectionAttempts, AConnectionMadeStartsTheThinningAfresh)
{
    ConnectionAttempts attempts;
    Clock::time_point now{};
    EXPECT_TRUE(attempts.due(now)) << "the first attempt";
    for (int i = 0; i < 50; ++i, now += 3s) {
        if (attempts.due(now))
            attempts.failed(now);
    }
    EXPECT_FALSE(attempts.due(now)) << "thinned";
    attempts.succeeded();
    EXPECT_TRUE(attempts.due(now));
    attempts.failed(now);
    EXPECT_TRUE(attempts.due(now + 3s)) << "a server that went away is tried again at the next reading";
}
