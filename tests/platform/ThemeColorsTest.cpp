#include "platform/ThemeColors.h"

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(HALVORIN_FIXTURES "/themes/") + QString::fromLatin1(name);
}

const QStringList kDirs{fixture("user"), fixture("system")};

std::optional<bool> gtkDark(const char* name)
{
    const auto c = ThemeColors::gtkBackground(QString::fromLatin1(name), kDirs);
    return c ? std::optional(ThemeColors::isDark(*c)) : std::nullopt;
}

} // namespace

// A GTK theme's tone is its window background, as its own files set it:
// through what its style sheet imports, the definitions it refers to, the
// colour scheme of its settings, and the functions GTK's style sheets use;
// the user's themes before the system's, and GTK's own themes where no
// folder holds one.
TEST(ThemeColors, AGtkThemesToneIsItsOwnBackground)
{
    struct Case {
        const char* theme;
        std::optional<bool> dark;
        const char* why;
    };
    const Case cases[] = {
        {"Dusk", true, "imported, by reference (BlackMATE's form), the user's copy before the system's light one"},
        {"Meadow", false, "its own definition after the one it imports"},
        {"Submarine", false, "a definition referring to its settings' colour scheme"},
        {"Abyss", true, "GTK 2's colour scheme alone, not the line commented out"},
        {"Shaded", true, "shade() and mix() of light colours"},
        {"NightAdwaita", true, "built on GTK's own dark style sheet"},
        {"Adwaita", false, "GTK's own theme, with no folder"},
        {"HighContrastInverse", true, "GTK's own inverse theme"},
        {"Loop", std::nullopt, "a theme importing itself and defining its colour by itself"},
        {"Nowhere", std::nullopt, "no such theme"},
        {"", std::nullopt, "no name"},
        {"../system/Dusk", std::nullopt, "a name that is a path"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gtkDark(c.theme), c.dark) << c.theme << ": " << c.why;
    EXPECT_EQ(ThemeColors::gtkBackground(QStringLiteral("Dusk"), kDirs), QColor(0x3b, 0x3b, 0x3e));
}

// Cinnamon's panels take the #panel colour of Cinnamon's own theme, its
// default style sheet for the theme it calls "cinnamon".
TEST(ThemeColors, ACinnamonThemesPanelColour)
{
    const QString stock = fixture("cinnamon-default/cinnamon.css");
    struct Case {
        const char* theme;
        std::optional<QColor> panel;
    };
    const Case cases[] = {
        {"cinnamon", QColor(0x55, 0x55, 0x55)},  // not the :highlight rule after it
        {"", QColor(0x55, 0x55, 0x55)},
        {"Slate", QColor(30, 30, 30, 230)},      // not the rule before it
        {"Chalk", QColor(0xee, 0xee, 0xee)},     // "background", in a list of selectors
        {"Dusk", std::nullopt},                  // a GTK theme with no Cinnamon style sheet
    };
    for (const Case& c : cases) {
        const auto panel = ThemeColors::cinnamonPanel(QString::fromLatin1(c.theme), kDirs, stock);
        EXPECT_EQ(panel.has_value(), c.panel.has_value()) << c.theme;
        if (panel && c.panel)
            EXPECT_EQ(panel->rgba(), c.panel->rgba()) << c.theme;
    }
    EXPECT_TRUE(ThemeColors::isDark(QColor(0x55, 0x55, 0x55)));
    EXPECT_FALSE(ThemeColors::isDark(QColor(0xd4, 0xd4, 0xd4)));
}

// The colour forms of GTK's style sheets.
TEST(ThemeColors, EvaluatesGtksColourForms)
{
    const QHash<QString, QString> defined{{QStringLiteral("bg"), QStringLiteral("#3b3b3e")},
                                          {QStringLiteral("alias"), QStringLiteral("@bg")}};
    struct Case {
        const char* expression;
        std::optional<QColor> colour;
    };
    const Case cases[] = {
        {"#fff", QColor(255, 255, 255)},
        {"@alias", QColor(0x3b, 0x3b, 0x3e)},
        {"rgb(10, 20, 30)", QColor(10, 20, 30)},
        {"rgba(10,20,30,0.5)", QColor(10, 20, 30, 128)},
        {"mix(#000000, #ffffff, 0.5)", QColor(128, 128, 128)},
        {"alpha(@bg, 0.5)", QColor(0x3b, 0x3b, 0x3e, 128)},
        {"white", QColor(255, 255, 255)},
        {"@missing", std::nullopt},
        {"shade(@bg)", std::nullopt},
        {"#12345", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ThemeColors::evaluate(QString::fromLatin1(c.expression), defined);
        EXPECT_EQ(got.has_value(), c.colour.has_value()) << c.expression;
        if (got && c.colour)
            EXPECT_EQ(got->rgba(), c.colour->rgba()) << c.expression;
    }
    EXPECT_TRUE(ThemeColors::isDark(*ThemeColors::evaluate(QStringLiteral("shade(#d4d4d4, 0.3)"), {})));
}
