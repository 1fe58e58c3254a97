// GIO's headers name struct members "signals"; no Qt header may come before.
#include <gio/gio.h>

#include "platform/linux/GnomeColorScheme.h"

#include <cstring>

namespace Dunmorra::Platform {

namespace {
constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "color-scheme";
} // namespace

GnomeColorScheme::GnomeColorScheme(QObject* parent)
    : ColorSchemeSource(parent)
{
}

GnomeColorScheme::~GnomeColorScheme()
{
    if (!m_settings)
        return;
    g_signal_handler_disconnect(m_settings, m_handler);
    g_object_unref(m_settings);
}

void GnomeColorScheme::start()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema)
        return;
    // GNOME 42 added the key; an older one has the schema without it.
    if (g_settings_schema_has_key(schema, kKey))
        m_settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    if (!m_settings)
        return;
    // Delivered on the main loop, which Qt shares with GLib.
    m_handler = g_signal_connect_swapped(m_settings, "changed::color-scheme",
                                         G_CALLBACK(+[](GnomeColorScheme* self) { self->read(); }), this);
    read();
}

void GnomeColorScheme::read()
{
    gchar* value = g_settings_get_string(static_cast<GSettings*>(m_settings), kKey);
    if (std::strcmp(value, "prefer-dark") == 0)
        set(Scheme::dark);
    else if (std::strcmp(value, "prefer-light") == 0)
        set(Scheme::light);
    else
        set(Scheme::unknown);
    g_free(value);
}

} // namespace Dunmorra::Platform
