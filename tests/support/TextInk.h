#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace Dunmorra::Test {

// What a user sees of a text: the pixels that stand out from the background
// around it, in the widget's own coordinates.

inline bool isInk(QRgb pixel, const QColor& background)
{
    return std::abs(qRed(pixel) - background.red()) + std::abs(qGreen(pixel) - background.green())
        + std::abs(qBlue(pixel) - background.blue()) > 96;
}

// The bounds of the ink within `area` (logical pixels) of a grab of `root`,
// in logical pixels; empty where nothing stands out from `background`.
inline QRect inkBounds(const QImage& grab, const QRect& area, const QColor& background)
{
    const qreal dpr = grab.devicePixelRatio();
    const QRect pixels = QRect(QPoint(qRound(area.left() * dpr), qRound(area.top() * dpr)),
                               QPoint(qRound((area.right() + 1) * dpr) - 1, qRound((area.bottom() + 1) * dpr) - 1))
                             .intersected(grab.rect());
    int left = pixels.right() + 1, right = -1, top = pixels.bottom() + 1, bottom = -1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!isInk(grab.pixel(x, y), background))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(qFloor(left / dpr), qFloor(top / dpr)), QPoint(qFloor(right / dpr), qFloor(bottom / dpr)));
}

// The ink of `text` drawn whole, alone and unclipped, in `font` and `color`
// over `background`: its bounds from the pen's starting point.
inline QRect wholeTextInk(const QString& text, const QFont& font, const QColor& color, const QColor& background)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPoint(20, 10 + metrics.ascent()), text);
    }
    return inkBounds(image, image.rect(), background).translated(-20, -10 - metrics.ascent());
}

} // namespace Dunmorra::Test
