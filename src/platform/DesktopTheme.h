#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Dunmorra::Platform {

// The tone of the theme the running desktop names in its own settings,
// from the theme's colours: MATE's GTK theme (org.mate.interface
// gtk-theme), whose background mate-panel paints its panels with;
// Cinnamon's own theme (org.cinnamon.theme name), whose #panel colour its
// panels take whatever GTK theme the windows have, else its GTK theme
// (org.cinnamon.desktop.interface gtk-theme). Other desktops name none here.
// It follows a theme changed while it runs. The names are read from the
// desktop's settings store, which answers from memory; the theme's files
// are read off the GUI thread.
class DesktopTheme : public QObject {
    Q_OBJECT
public:
    enum class Desktop { other, mate, cinnamon };

    // themeDirs: where themes are looked for (ThemeColors::themeDirs());
    // cinnamonDefault: Cinnamon's own style sheet, the theme "cinnamon".
    explicit DesktopTheme(Desktop desktop, QStringList themeDirs, QString cinnamonDefault, QObject* parent = nullptr);
    ~DesktopTheme() override;

    // Reads the settings and watches them; the answer comes as changed().
    void start();
    // Dark or light once the theme's colours are read; none where the
    // desktop names no theme, or its colours cannot be found.
    std::optional<bool> isDark() const { return m_dark; }

Q_SIGNALS:
    void changed();

private:
    void reread();
    void setDark(std::optional<bool> dark);

    struct Settings;
    Desktop m_desktop;
    QStringList m_themeDirs;
    QString m_cinnamonDefault;
    std::unique_ptr<Settings> m_settings;
    std::optional<bool> m_dark;
    int m_generation = 0;
};

} // namespace Dunmorra::Platform
