#pragma once

#include "platform/ColorSchemeSource.h"
#include "platform/DesktopTheme.h"

namespace Dunmorra::Platform {

// MATE's and Cinnamon's word: the tone of the theme they name, from its
// colours (the settings portal answers no preference on either).
class ThemeColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    ThemeColorScheme(DesktopTheme::Desktop desktop, QObject* parent = nullptr);
    void start() override;

private:
    DesktopTheme m_theme;
};

} // namespace Dunmorra::Platform
