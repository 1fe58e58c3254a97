#include "platform/ActivationToken.h"
#include "platform/WindowSystem.h"

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;
using namespace std::chrono_literals;

// A host's token stands for one click: the window that click asks for uses
// it, and nothing after does.
TEST(ActivationToken, IsUsedOnceAndForgotten)
{
    const ActivationToken::Clock::time_point t0{};
    ActivationToken token;
    EXPECT_TRUE(token.take(t0).isEmpty()) << "none came";
    token.offer(QStringLiteral("kwin-1"), t0);
    EXPECT_EQ(token.take(t0 + 1s), QStringLiteral("kwin-1"));
    EXPECT_TRUE(token.take(t0 + 2s).isEmpty()) << "taken once";
}

TEST(ActivationToken, TheNewestClickWins)
{
    const ActivationToken::Clock::time_point t0{};
    ActivationToken token;
    token.offer(QStringLiteral("first"), t0);
    token.offer(QStringLiteral("second"), t0 + 3s);
    EXPECT_EQ(token.take(t0 + 4s), QStringLiteral("second"));
    EXPECT_TRUE(token.take(t0 + 4s).isEmpty());
}

// A row of the host's menu chosen a few seconds after the host offered the
// token still spends it; a token of a click long ago is no longer the user's.
TEST(ActivationToken, AStaleTokenIsDropped)
{
    const ActivationToken::Clock::time_point t0{};
    ActivationToken token;
    token.offer(QStringLiteral("fresh"), t0);
    EXPECT_EQ(token.take(t0 + ActivationToken::kLifetime), QStringLiteral("fresh"));
    token.offer(QStringLiteral("old"), t0);
    EXPECT_TRUE(token.take(t0 + ActivationToken::kLifetime + 1s).isEmpty());
    EXPECT_TRUE(token.take(t0 + ActivationToken::kLifetime + 1s).isEmpty()) << "and it is gone";
}

TEST(WindowSystem, FromQtsPlatformAndTheSession)
{
    struct Case {
        const char* platform;
        const char* waylandDisplay;
        WindowSystem expected;
    };
    const Case cases[] = {
        {"xcb", "", WindowSystem::x11},
        {"xcb", "wayland-1", WindowSystem::x11OnWayland},
        {"wayland", "wayland-1", WindowSystem::wayland},
        {"wayland-egl", "wayland-0", WindowSystem::wayland},
        {"offscreen", "", WindowSystem::other},
        {"offscreen", "wayland-1", WindowSystem::other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowSystem(QString::fromLatin1(c.platform), QString::fromLatin1(c.waylandDisplay)), c.expected)
            << c.platform << " " << c.waylandDisplay;
    }
}
