// GIO's headers name struct members "signals"; no Qt header may come before
// them in this file.
#include <gio/gio.h>

#include "platform/DesktopTheme.h"

#include "platform/ThemeColors.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace Dunmorra::Platform {

namespace {

struct Key {
    const char* schema;
    const char* key;
};
// Each desktop's keys, the one that decides first.
constexpr Key kMateKeys[] = {{"org.mate.interface", "gtk-theme"}};
constexpr Key kCinnamonKeys[] = {{"org.cinnamon.theme", "name"}, {"org.cinnamon.desktop.interface", "gtk-theme"}};

// The names the settings hold now: Cinnamon's theme, then its GTK theme.
struct Names {
    QString first;
    QString gtk;
};

} // namespace

struct DesktopTheme::Settings {
    struct Watched {
        GSettings* settings = nullptr;
        const char* key = nullptr;
    };
    std::vector<Watched> watched;

    ~Settings()
    {
        for (Watched& w : watched) {
            g_signal_handlers_disconnect_matched(w.settings, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            g_object_unref(w.settings);
        }
    }

    QString value(std::size_t i) const
    {
        if (i >= watched.size() || !watched[i].settings)
            return {};
        gchar* text = g_settings_get_string(watched[i].settings, watched[i].key);
        const QString out = QString::fromUtf8(text);
        g_free(text);
        return out;
    }
};

DesktopTheme::DesktopTheme(Desktop desktop, QStringList themeDirs, QString cinnamonDefault, QObject* parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_themeDirs(std::move(themeDirs))
    , m_cinnamonDefault(std::move(cinnamonDefault))
{
}

DesktopTheme::~DesktopTheme() = default;

void DesktopTheme::start()
{
    if (m_desktop == Desktop::other || m_settings)
        return;
    m_settings = std::make_unique<Settings>();
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    const auto add = [&](const Key& key) {
        Settings::Watched w;
        // A desktop's schema may be missing (its settings not installed):
        // GSettings ends the process for a schema or key it does not know.
        GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, key.schema, TRUE) : nullptr;
        if (schema && g_settings_schema_has_key(schema, key.key)) {
            w.settings = g_settings_new_full(schema, nullptr, nullptr);
            w.key = key.key;
            const QByteArray signal = QByteArray("changed::") + key.key;
            g_signal_connect_swapped(w.settings, signal.constData(),
                                     G_CALLBACK(+[](gpointer self) { static_cast<DesktopTheme*>(self)->reread(); }),
                                     this);
            // GSettings tells of changes only to a key it has been asked for.
            g_free(g_settings_get_string(w.settings, w.key));
        }
        if (schema)
            g_settings_schema_unref(schema);
        m_settings->watched.push_back(w);
    };
    if (m_desktop == Desktop::mate) {
        for (const Key& key : kMateKeys)
            add(key);
    } else {
        for (const Key& key : kCinnamonKeys)
            add(key);
    }
    reread();
}

void DesktopTheme::reread()
{
    if (!m_settings)
        return;
    const int generation = ++m_generation;
    const Names names{m_settings->value(0), m_settings->value(1)};
    const bool cinnamon = m_desktop == Desktop::cinnamon;
    auto* watcher = new QFutureWatcher<std::optional<bool>>(this);
    connect(watcher, &QFutureWatcher<std::optional<bool>>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation == m_generation)
            setDark(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([names, cinnamon, dirs = m_themeDirs, fallback = m_cinnamonDefault] {
        std::optional<QColor> colour = cinnamon ? ThemeColors::cinnamonPanel(names.first, dirs, fallback)
                                                : ThemeColors::gtkBackground(names.first, dirs);
        if (!colour && cinnamon)
            colour = ThemeColors::gtkBackground(names.gtk, dirs);
        return colour ? std::optional(ThemeColors::isDark(*colour)) : std::nullopt;
    }));
}

void DesktopTheme::setDark(std::optional<bool> dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT changed();
}

} // namespace Dunmorra::Platform
