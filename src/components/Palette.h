#pragma once

#include <QColor>

namespace Dunmorra {

// Status colours shared by the views. The primary colour and the text tones
// follow the application palette, so a dark desktop theme reads well; orange,
// red and green are fixed.
QColor palettePrimary();
QColor paletteOrange();
QColor paletteRed();
QColor paletteGreen();   // sRGB 0.18 / 0.76 / 0.34
QColor paletteBlue();

// The application's own accent (trend lines, badges, the audio device tint).
QColor accentColor();
// The desktop's selection colour, for marks that follow the user's theme.
QColor platformAccentColor();

// Card fill: the palette's base (control background) colour.
QColor controlBackground();

// Foreground tones: the text colour at decreasing strength. On the window
// and on the card fill, in light and dark schemes alike, the secondary tone
// keeps a contrast of at least 4.5:1, the tertiary one 3:1; they are read from the palette at each call, so a
// scheme changed while the application runs gives the new tones.
QColor secondaryText();
QColor tertiaryText();

// A fixed colour used for text (a warning's orange, an error's red), moved
// toward the text colour until it keeps at least 3:1 on the window and on
// the card fill: orange on a light window reads at 2:1 as it stands.
QColor legibleText(const QColor& color);
QColor quaternaryFill();

// Hairlines between rows and sections: the text colour, faint.
QColor separatorColor();

QColor withAlpha(QColor color, qreal alpha);

// A translucent tone as the opaque colour it shows on a background.
QColor compositeOver(const QColor& tone, const QColor& background);

// The contrast ratio of two opaque colours (1 to 21), as WCAG defines it.
qreal contrastRatio(const QColor& a, const QColor& b);

} // namespace Dunmorra
