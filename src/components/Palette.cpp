#include "components/Palette.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace Dunmorra {

namespace {
QPalette appPalette()
{
    return QGuiApplication::palette();
}
} // namespace

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

QColor palettePrimary()
{
    return appPalette().color(QPalette::Active, QPalette::WindowText);
}

QColor paletteOrange()
{
    return QColor(255, 149, 0);
}

QColor paletteRed()
{
    return QColor(255, 59, 48);
}

QColor paletteGreen()
{
    static const QColor green = QColor::fromRgbF(0.18f, 0.76f, 0.34f, 1.0f);
    return green;
}

QColor paletteBlue()
{
    return QColor(0, 122, 255);
}

QColor accentColor()
{
    return QColor(47, 124, 246);
}

QColor platformAccentColor()
{
    return appPalette().color(QPalette::Active, QPalette::Highlight);
}

QColor controlBackground()
{
    return appPalette().color(QPalette::Active, QPalette::Base);
}


namespace {

qreal relativeLuminance(const QColor& c)
{
    const auto channel = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor compositeOver(const QColor& tone, const QColor& background)
{
    const qreal a = tone.alphaF();
    return QColor::fromRgbF(static_cast<float>(tone.redF() * a + background.redF() * (1 - a)),
                            static_cast<float>(tone.greenF() * a + background.greenF() * (1 - a)),
                            static_cast<float>(tone.blueF() * a + background.blueF() * (1 - a)));
}

qreal contrastRatio(const QColor& a, const QColor& b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// Text of the body's size wants 4.5:1 to read easily; the faintest tone,
// for marks and hints beside other text, no less than 3:1.
constexpr qreal kBodyContrast = 4.5;
constexpr qreal kLeastContrast = 3.0;

// The lower of a colour's contrasts on the window and on the card fill.
qreal contrastOnBackgrounds(const QColor& color)
{
    const QPalette pal = appPalette();
    qreal least = 21.0;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
        const QColor background = pal.color(QPalette::Active, role);
        least = std::min(least, contrastRatio(compositeOver(color, background), background));
    }
    return least;
}

// The text colour at `alpha`, or stronger where that falls short of
// `least` (a third of the text colour's strength does on white).
QColor textTone(qreal alpha, qreal least)
{
    const QColor text = palettePrimary();
    while (alpha < 1.0 && contrastOnBackgrounds(withAlpha(text, alpha)) < least)
        alpha += 0.02;
    return withAlpha(text, std::min(alpha, 1.0));
}

QColor mixed(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t), a.alphaF());
}

} // namespace

QColor secondaryText()
{
    return textTone(0.55, kBodyContrast);
}

QColor tertiaryText()
{
    return textTone(0.30, kLeastContrast);
}

QColor legibleText(const QColor& color)
{
    // Toward the text colour keeps the hue's hint where the scheme allows:
    // orange goes brown on a light window and stays orange on a dark one.
    const QColor text = palettePrimary();
    qreal t = 0;
    QColor shown = color;
    while (t < 1.0 && contrastOnBackgrounds(shown) < kLeastContrast) {
        t = std::min(1.0, t + 0.05);
        shown = mixed(color, text, t);
    }
    return shown;
}

QColor separatorColor()
{
    return withAlpha(palettePrimary(), 0.1);
}

QColor quaternaryFill()
{
    return withAlpha(palettePrimary(), 0.12);
}

} // namespace Dunmorra
