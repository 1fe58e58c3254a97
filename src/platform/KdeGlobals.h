#pragma once

#include <QPalette>
#include <QStringList>

#include <optional>

namespace Dunmorra::Platform {

// The colours Plasma keeps in kdeglobals, as KDE's own programs read them:
// each one from the first kdeglobals under configDirs (most important
// first: the user's, Plasma's defaults, the system's) that names it, else
// from Plasma's default scheme (Breeze Light). Plasma writes no scheme name
// when its default is chosen, only the colours, so the colours are what
// count. Read anew at each call: the file changes under a running session.
namespace KdeGlobals {

// The palette Qt's own KDE theme makes of those colours, the disabled and
// 3D roles derived from the button colour as it derives them.
QPalette palette(const QStringList& configDirs);

// Whether the window colour is dark; none where no kdeglobals names one
// (no Plasma session ever wrote a scheme there).
std::optional<bool> isDark(const QStringList& configDirs);

} // namespace KdeGlobals

} // namespace Dunmorra::Platform
