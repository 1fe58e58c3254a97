#include "platform/DesktopColorScheme.h"

#include "platform/linux/GnomeColorScheme.h"
#include "platform/linux/KdeColorScheme.h"
#include "platform/linux/LxqtColorScheme.h"
#include "platform/linux/PortalColorScheme.h"
#include "platform/linux/ThemeColorScheme.h"
#include "platform/linux/XfceColorScheme.h"

#include <QStandardPaths>

namespace Dunmorra::Platform {

namespace {

struct SourceContext {
    QDBusConnection bus;
    QStringList configDirs;
};

ColorSchemeSource* lxqt(const SourceContext& c, QObject* parent)
{
    return new LxqtColorScheme(c.configDirs, parent);
}
ColorSchemeSource* kde(const SourceContext& c, QObject* parent)
{
    return new KdeColorScheme(c.configDirs, c.bus, parent);
}
ColorSchemeSource* gnome(const SourceContext&, QObject* parent)
{
    return new GnomeColorScheme(parent);
}
ColorSchemeSource* xfce(const SourceContext& c, QObject* parent)
{
    return new XfceColorScheme(c.bus, parent);
}
ColorSchemeSource* mate(const SourceContext&, QObject* parent)
{
    return new ThemeColorScheme(DesktopTheme::Desktop::mate, parent);
}
ColorSchemeSource* cinnamon(const SourceContext&, QObject* parent)
{
    return new ThemeColorScheme(DesktopTheme::Desktop::cinnamon, parent);
}
ColorSchemeSource* portal(const SourceContext& c, QObject* parent)
{
    return new PortalColorScheme(c.bus, parent);
}

// Where each desktop keeps its word, and the desktops (the names
// XDG_CURRENT_DESKTOP gives, "|" between them) it belongs to; empty: the
// portal, of every desktop. A desktop's own rows come before the portal; of
// two rows of one desktop, the first that says something decides.
struct SourceRow {
    const char* desktops;
    ColorSchemeSource* (*make)(const SourceContext&, QObject* parent);
};

const SourceRow kSources[] = {
    {"LXQt", lxqt},
    {"KDE", kde},
    {"GNOME", gnome},
    {"XFCE", xfce},
    {"MATE", mate},
    {"X-Cinnamon|Cinnamon", cinnamon},
    {"", portal},
};

bool belongsTo(const QStringList& desktops, const QStringList& current)
{
    for (const QString& name : current) {
        if (desktops.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_configDirs(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    , m_desktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
{
}

DesktopColorScheme::Scheme DesktopColorScheme::decide(const std::vector<Word>& words, const QStringList& currentDesktop)
{
    // The running desktop's own, then the portal, then any other desktop's
    // settings found (a session that names no desktop).
    const auto first = [&](auto holds) {
        for (const Word& w : words) {
            if (holds(w) && w.scheme != Scheme::unknown)
                return w.scheme;
        }
        return Scheme::unknown;
    };
    const auto own = [&](const Word& w) { return belongsTo(w.desktops, currentDesktop); };
    const auto everyones = [](const Word& w) { return w.desktops.isEmpty(); };
    const auto others = [&](const Word& w) { return !w.desktops.isEmpty() && !own(w); };
    for (const Scheme s : {first(own), first(everyones), first(others)}) {
        if (s != Scheme::unknown)
            return s;
    }
    return Scheme::unknown;
}

DesktopColorScheme::Scheme DesktopColorScheme::scheme() const
{
    return m_scheme;
}

void DesktopColorScheme::start()
{
    if (!m_sources.isEmpty())
        return;
    const SourceContext context{m_bus, m_configDirs};
    for (const SourceRow& row : kSources) {
        ColorSchemeSource* source = row.make(context, this);
        m_sources.append({QString::fromLatin1(row.desktops).split(u'|', Qt::SkipEmptyParts), source});
        connect(source, &ColorSchemeSource::changed, this, &DesktopColorScheme::update);
    }
    for (const Source& s : std::as_const(m_sources))
        s.source->start();
    update();
}

void DesktopColorScheme::update()
{
    std::vector<Word> words;
    for (const Source& s : std::as_const(m_sources))
        words.push_back({s.desktops, s.source->scheme()});
    const Scheme now = decide(words, m_desktop);
    if (now == m_scheme)
        return;
    m_scheme = now;
    Q_EMIT changed();
}

} // namespace Dunmorra::Platform
