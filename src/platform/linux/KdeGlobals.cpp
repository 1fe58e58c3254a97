#include "platform/KdeGlobals.h"

#include <QColor>
#include <QFile>
#include <QHash>

#include <algorithm>

#include <optional>

namespace Dunmorra::Platform::KdeGlobals {

namespace {

// One colour of the scheme: its group, its key, and Breeze Light's value,
// which KDE's programs take where no file names one.
struct SchemeColour {
    const char* group;
    const char* key;
    QRgb fallback;
};

struct RoleColour {
    QPalette::ColorRole role;
    SchemeColour colour;
};

const RoleColour kRoles[] = {
    {QPalette::Button, {"Colors:Button", "BackgroundNormal", qRgb(252, 252, 252)}},
    {QPalette::ButtonText, {"Colors:Button", "ForegroundNormal", qRgb(35, 38, 41)}},
    {QPalette::Window, {"Colors:Window", "BackgroundNormal", qRgb(239, 240, 241)}},
    {QPalette::WindowText, {"Colors:Window", "ForegroundNormal", qRgb(35, 38, 41)}},
    {QPalette::Base, {"Colors:View", "BackgroundNormal", qRgb(255, 255, 255)}},
    {QPalette::Text, {"Colors:View", "ForegroundNormal", qRgb(35, 38, 41)}},
    {QPalette::AlternateBase, {"Colors:View", "BackgroundAlternate", qRgb(247, 247, 247)}},
    {QPalette::PlaceholderText, {"Colors:View", "ForegroundInactive", qRgb(112, 125, 138)}},
    {QPalette::Link, {"Colors:View", "ForegroundLink", qRgb(41, 128, 185)}},
    {QPalette::LinkVisited, {"Colors:View", "ForegroundVisited", qRgb(155, 89, 182)}},
    {QPalette::Highlight, {"Colors:Selection", "BackgroundNormal", qRgb(61, 174, 233)}},
    {QPalette::HighlightedText, {"Colors:Selection", "ForegroundNormal", qRgb(255, 255, 255)}},
    {QPalette::ToolTipBase, {"Colors:Tooltip", "BackgroundNormal", qRgb(247, 247, 247)}},
    {QPalette::ToolTipText, {"Colors:Tooltip", "ForegroundNormal", qRgb(35, 38, 41)}},
};

// "group/key" to value, for the groups of colours, of one kdeglobals.
using Entries = QHash<QString, QString>;

Entries entriesOf(const QString& path)
{
    Entries entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    const QString text = QString::fromUtf8(file.readAll());
    QString group;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView l = line.trimmed();
        if (l.startsWith(u'[')) {
            // "[Colors:Header][Inactive]" is a group of its own.
            group = l.toString();
            continue;
        }
        if (!group.startsWith(QLatin1String("[Colors:")))
            continue;
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0)
            entries.insert(group.mid(1, group.size() - 2) + u'/' + l.left(eq).trimmed().toString(),
                           l.mid(eq + 1).trimmed().toString());
    }
    return entries;
}

// "r,g,b" (and "r,g,b,a"), or "#rrggbb".
std::optional<QColor> colourOf(const QString& value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() == 3 || parts.size() == 4) {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            rgb[i] = parts.at(i).trimmed().toInt(&ok);
            if (!ok || rgb[i] < 0 || rgb[i] > 255)
                return std::nullopt;
        }
        return QColor(rgb[0], rgb[1], rgb[2]);
    }
    const QColor named = QColor::fromString(value);
    return named.isValid() ? std::optional(named) : std::nullopt;
}

QColor colourFrom(const QList<Entries>& files, const SchemeColour& c)
{
    const QString key = QLatin1String(c.group) + u'/' + QLatin1String(c.key);
    for (const Entries& entries : files) {
        const auto it = entries.constFind(key);
        if (it == entries.cend())
            continue;
        if (const std::optional<QColor> colour = colourOf(*it))
            return *colour;
    }
    return QColor::fromRgb(c.fallback);
}

QList<Entries> filesUnder(const QStringList& configDirs)
{
    QList<Entries> files;
    for (const QString& dir : configDirs)
        files << entriesOf(dir + QStringLiteral("/kdeglobals"));
    return files;
}

} // namespace

QPalette palette(const QStringList& configDirs)
{
    const QList<Entries> files = filesUnder(configDirs);
    QPalette pal;
    for (const RoleColour& r : kRoles)
        pal.setColor(r.role, colourFrom(files, r.colour));
    // As Qt's KDE theme does: KDE computes disabled colours by effects
    // kdeglobals describes; this simpler way keeps them apart from the
    // normal ones in dark and light schemes alike.
    const QColor button = pal.color(QPalette::Button);
    const bool light = button.value() > 128;
    const QColor dark = button.darker(light ? 200 : 50);
    const QColor dark150 = button.darker(light ? 150 : 75);
    const QColor light150 = button.lighter(light ? 150 : 75);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, dark);
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        pal.setColor(QPalette::Disabled, role, button);
    pal.setColor(QPalette::Disabled, QPalette::BrightText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, dark150);
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, light150);
    pal.setColor(QPalette::Light, button.lighter(light ? 200 : 50));
    pal.setColor(QPalette::Midlight, light150);
    pal.setColor(QPalette::Mid, dark150);
    pal.setColor(QPalette::Dark, dark);
    return pal;
}

std::optional<bool> isDark(const QStringList& configDirs)
{
    const SchemeColour& window = kRoles[2].colour;
    const QList<Entries> files = filesUnder(configDirs);
    const QString key = QLatin1String(window.group) + u'/' + QLatin1String(window.key);
    if (std::none_of(files.cbegin(), files.cend(), [&](const Entries& e) { return e.contains(key); }))
        return std::nullopt;
    return colourFrom(files, window).lightnessF() < 0.5;
}

} // namespace Dunmorra::Platform::KdeGlobals
