#include "model/PollLoop.h"

#include "support/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <set>
#include <vector>

#include <gtest/gtest.h>

using namespace Dunmorra;
using namespace std::chrono_literals;
namespace support = Dunmorra::Test;

TEST(PollLoop, StartingAgainLeavesOnlyTheNewLoopRunning)
{
    PollLoop loop;
    int first = 0, second = 0;
    loop.start(1ms, [&] { ++first; });
    loop.start(1ms, [&] { ++second; });
    ASSERT_TRUE(support::settle([&] { return second >= 3; }));
    EXPECT_EQ(first, 0);
}

TEST(PollLoop, ADeferredPassSleepsOnlyOnceItsWorkIsDone)
{
    PollLoop loop;
    EXPECT_EQ(loop.deferPass(), -1); // outside a pass

    int passes = 0;
    int token = -1;
    loop.start(1ms, [&] {
        ++passes;
        token = loop.deferPass();
    });
    ASSERT_TRUE(support::settle([&] { return passes == 1; }));
    // Thirty intervals, in which a loop that did not wait would pass again.
    ASSERT_TRUE(support::waitIntervals(1ms, 30));
    EXPECT_EQ(passes, 1);

    loop.finishPass(token);
    ASSERT_TRUE(support::settle([&] { return passes == 2; }));

    // A token of a replaced loop does not end the new loop's deferred pass.
    const int stale = token;
    int fresh = 0;
    int freshToken = -1;
    loop.start(1ms, [&] {
        ++fresh;
        freshToken = loop.deferPass();
    });
    ASSERT_TRUE(support::settle([&] { return fresh == 1; }));
    loop.finishPass(stale);
    // Thirty intervals, in which a loop woken by the stale token would pass again.
    ASSERT_TRUE(support::waitIntervals(1ms, 30));
    EXPECT_EQ(fresh, 1);
    loop.finishPass(freshToken);
    ASSERT_TRUE(support::settle([&] { return fresh == 2; }));
    EXPECT_EQ(passes, 2);
}

// Loops of whole seconds started at different moments wake the thread
// together: each pass of the later one comes between the same two sleeps of
// the event loop as a pass of the earlier one, where loops each re-armed
// after their own pass would each wake it at a moment of their own.
TEST(PollLoop, LoopsOfWholeSecondsPassInTheSameWakeup)
{
    int sleeps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] { ++sleeps; });
    PollLoop everySecond, everyTwo;
    std::set<int> firstWakes;
    std::vector<int> secondWakes;
    // The event loop sleeps between passes, as the application's does.
    QEventLoop events;
    everySecond.start(1s, [&] { firstWakes.insert(sleeps); });
    QTimer::singleShot(300, [&] {
        everyTwo.start(2s, [&] {
            secondWakes.push_back(sleeps);
            if (secondWakes.size() == 2)
                events.quit();
        });
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &events, &QEventLoop::quit);
    deadline.start(20'000);
    events.exec();
    ASSERT_EQ(secondWakes.size(), 2u) << "the two-second loop did not pass twice";
    for (int wake : secondWakes)
        EXPECT_TRUE(firstWakes.count(wake)) << "a pass of the two-second loop woke the thread on its own";
}
