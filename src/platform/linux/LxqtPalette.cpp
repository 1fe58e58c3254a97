#include "platform/LxqtPalette.h"

#include <QFile>
#include <QSettings>

namespace Dunmorra::Platform::LxqtPalette {

namespace {

// How light "#rrggbb" looks (0 to 255), weighting each channel by how
// bright the eye sees it: a saturated navy or dark red is dark though one
// channel is high, a yellow light though one is nil. None for anything else.
std::optional<int> lightness(const QString& colour)
{
    if (colour.size() != 7 || !colour.startsWith(QLatin1Char('#')))
        return std::nullopt;
    bool ok = false;
    const uint rgb = QStringView(colour).mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    const int r = rgb >> 16 & 0xff, g = rgb >> 8 & 0xff, b = rgb & 0xff;
    return (r * 2126 + g * 7152 + b * 722) / 10000; // Rec. 709 luma
}

} // namespace

std::optional<bool> isDark(const QStringList& configDirs)
{
    for (const QString& dir : configDirs) {
        const QString path = dir + QStringLiteral("/lxqt/lxqt.conf");
        if (!QFile::exists(path))
            continue;
        const QSettings conf(path, QSettings::IniFormat);
        if (const auto l = lightness(conf.value(QStringLiteral("Palette/window_color")).toString()))
            return *l < 128;
    }
    return std::nullopt;
}

} // namespace Dunmorra::Platform::LxqtPalette
