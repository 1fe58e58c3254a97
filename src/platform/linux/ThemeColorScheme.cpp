/*
 * Turns a DesktopTheme's dark-or-light judgement for the given desktop into a ColorSchemeSource
 * scheme: unknown when it gives none, otherwise dark or light, set on each change it reports.
 */
#include "platform/linux/ThemeColorScheme.h"

#include "platform/ThemeColors.h"

namespace Dunmorra::Platform {

ThemeColorScheme::ThemeColorScheme(DesktopTheme::Desktop desktop, QObject* parent)
    : ColorSchemeSource(parent)
    , m_theme(desktop, ThemeColors::themeDirs(), QStringLiteral("/usr/share/cinnamon/theme/cinnamon.css"))
{
    connect(&m_theme, &DesktopTheme::changed, this, [this] {
        const std::optional<bool> dark = m_theme.isDark();
        set(!dark ? Scheme::unknown : *dark ? Scheme::dark : Scheme::light);
    });
}

void ThemeColorScheme::start()
{
    m_theme.start();
}

} // namespace Dunmorra::Platform
