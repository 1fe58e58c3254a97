#include "platform/KdeGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

namespace {

// A folder holding a kdeglobals with this text.
struct Folder {
    explicit Folder(const char* text)
    {
        QFile f(dir.filePath(QStringLiteral("kdeglobals")));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    QString path() const { return dir.path(); }
    QTemporaryDir dir;
};

// Parts of what Plasma writes for Breeze Dark (with the scheme's name) and
// for Breeze Light, its default (no name at all).
constexpr const char* kDark = "[Colors:View]\nBackgroundNormal=20,22,24\nForegroundNormal=252,252,252\n\n"
                              "[Colors:Window]\nBackgroundNormal=32,35,38\nForegroundNormal=252,252,252\n\n"
                              "[General]\nColorScheme=BreezeDark\n";
constexpr const char* kLight = "[Colors:Header][Inactive]\nBackgroundNormal=1,2,3\n\n"
                               "[Colors:Window]\nBackgroundNormal=239,240,241\nForegroundNormal=35,38,41\n\n"
                               "[General]\nwidgetStyle=Breeze\n";

} // namespace

// The colours count, not the scheme's name: Breeze Light as Plasma writes
// it names no scheme. Each colour comes from the first file that has it
// (the user's, then Plasma's defaults, then the system's), else from
// Plasma's default scheme.
TEST(KdeGlobals, TheColoursWrittenCountNotTheSchemesName)
{
    const Folder dark(kDark);
    const Folder light(kLight);
    const Folder bare("[General]\nColorScheme=BreezeDark\n");
    const Folder broken("[Colors:Window]\nBackgroundNormal=32,35\n");
    struct Case {
        const char* what;
        QStringList dirs;
        QColor window;
        QColor base;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {"Breeze Dark", {dark.path()}, QColor(32, 35, 38), QColor(20, 22, 24), true},
        {"Breeze Light written over it, no name", {light.path(), dark.path()}, QColor(239, 240, 241),
         QColor(20, 22, 24), false},
        {"a name but no colours: the next file's", {bare.path(), dark.path()}, QColor(32, 35, 38),
         QColor(20, 22, 24), true},
        {"an unreadable colour: the next file's", {broken.path(), light.path()}, QColor(239, 240, 241),
         QColor(255, 255, 255), false},
        {"no file names one: Plasma's default", {bare.path()}, QColor(239, 240, 241), QColor(255, 255, 255),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const QPalette p = KdeGlobals::palette(c.dirs);
        EXPECT_EQ(p.color(QPalette::Window), c.window) << c.what;
        EXPECT_EQ(p.color(QPalette::Base), c.base) << c.what;
        EXPECT_EQ(KdeGlobals::isDark(c.dirs), c.dark) << c.what;
    }
    // The window text follows the scheme too, and a sub-group of a group
    // ("[Colors:Header][Inactive]") is no part of it.
    EXPECT_EQ(KdeGlobals::palette({dark.path()}).color(QPalette::WindowText), QColor(252, 252, 252));
    EXPECT_EQ(KdeGlobals::palette({light.path()}).color(QPalette::WindowText), QColor(35, 38, 41));
}
