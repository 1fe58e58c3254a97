#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Dunmorra::Platform {

// The colours a desktop's named theme paints with, read from the theme's
// own files: whether a desktop is dark is in them, not in the theme's name
// (MATE's BlackMATE is dark, its Menta light, and a user's own theme may be
// called anything).
namespace ThemeColors {

// The folders themes are looked for in, as GTK looks: the user's
// ($XDG_DATA_HOME/themes, ~/.themes), then each of $XDG_DATA_DIRS.
QStringList themeDirs();

// The window background of the GTK theme `name` (theme_bg_color, else
// bg_color, in its gtk-3.0/gtk.css and what that imports, else the
// gtk-color-scheme of its settings.ini or gtk-2.0/gtkrc), from the first of
// `dirs` that holds the theme; GTK's own built-in themes where none does.
// mate-panel draws its panels in it. None where nothing says.
std::optional<QColor> gtkBackground(const QString& name, const QStringList& dirs);

// The background of the panels of the Cinnamon theme `name` (its #panel
// rule), from <dir>/<name>/cinnamon/cinnamon.css, or from `defaultTheme`
// (Cinnamon's own cinnamon.css) for the theme Cinnamon calls "cinnamon" or
// an empty name. None where nothing says.
std::optional<QColor> cinnamonPanel(const QString& name, const QStringList& dirs, const QString& defaultTheme);

// A colour of a theme's style sheet as GTK writes them: #rgb, #rrggbb,
// rgb(), rgba(), a named colour, or shade(), mix(), alpha(), lighter() and
// darker() of those; @name for a colour `defined` names.
std::optional<QColor> evaluate(const QString& expression, const QHash<QString, QString>& defined);

// Whether a colour is dark: less light than mid-grey, as the eye weighs
// its channels.
bool isDark(const QColor& colour);

} // namespace ThemeColors

} // namespace Dunmorra::Platform
