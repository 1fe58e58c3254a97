#include "platform/LxqtPalette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(HALVORIN_FIXTURES "/lxqt/") + QString::fromLatin1(name);
}

} // namespace

// The user's own settings first, then the system's; a file without a
// palette says nothing and the next one is asked.
TEST(LxqtPalette, ReadsTheFirstWindowColourFound)
{
    struct Case {
        const char* what;
        QStringList dirs;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {"dark palette", {fixture("dark")}, true},
        {"light palette", {fixture("light")}, false},
        {"the user's before the system's", {fixture("light"), fixture("system")}, false},
        {"no palette: the system's", {fixture("none"), fixture("system")}, true},
        {"no palette anywhere", {fixture("none")}, std::nullopt},
        {"no file", {fixture("absent")}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LxqtPalette::isDark(c.dirs), c.dark) << c.what;
}

// The tone is how light the colour looks, not its brightest channel nor
// the middle of its brightest and darkest ones.
TEST(LxqtPalette, ToneIsHowLightTheWindowColourLooks)
{
    const struct {
        const char* colour;
        bool dark;
    } cases[] = {
        {"#000080", true},  // navy
        {"#8b0000", true},  // dark red
        {"#0000ff", true},  // pure blue
        {"#232323", true},
        {"#ffff00", false}, // yellow: one channel nil
        {"#00ff00", false},
        {"#efefef", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lxqt")));
        QFile conf(dir.filePath(QStringLiteral("lxqt/lxqt.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QByteArray("[Palette]\nwindow_color=") + c.colour + "\n");
        conf.close();
        EXPECT_EQ(LxqtPalette::isDark({dir.path()}), c.dark) << c.colour;
    }
}
