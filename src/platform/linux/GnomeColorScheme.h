#pragma once

#include "platform/ColorSchemeSource.h"

namespace Dunmorra::Platform {

// GNOME's own setting, org.gnome.desktop.interface color-scheme, read
// through GSettings and followed as it changes ("prefer-dark",
// "prefer-light"; "default" says nothing). Nothing where the schema or the
// key is not installed.
class GnomeColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit GnomeColorScheme(QObject* parent = nullptr);
    ~GnomeColorScheme() override;
    void start() override;

private:
    void read();

    // The GSettings object, kept out of this header (GIO's headers and Qt's
    // do not mix).
    void* m_settings = nullptr;
    unsigned long m_handler = 0;
};

} // namespace Dunmorra::Platform
