#include "model/ConnectionResolver.h"

#include "model/CountedLinks.h"
#include "platform/DefaultRoute.h"
#include "platform/L2tpSessions.h"
#include "platform/NetworkManagerClient.h"
#include "platform/PppoeSessions.h"
#include "platform/WifiTools.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

namespace Dunmorra {

namespace {

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

ConnectionResolver::Sources ConnectionResolver::linuxSources(const Options& options)
{
    const std::string root = options.root;
    auto sysfs = std::make_shared<Platform::NetworkInterfaces>(root);
    auto nm = std::make_shared<Platform::NetworkManagerClient>(
        options.sessionBus ? Platform::NetworkManagerClient::Bus::Session : Platform::NetworkManagerClient::Bus::System,
        options.deadline);
    auto tools = std::make_shared<Platform::WifiTools>(options.toolDirectories, options.deadline);
    return Sources{
        // A reader of its own per call: resolutions may overlap.
        [root]() -> std::optional<Counters> {
            const Platform::NetworkCounters reader(root);
            const auto* rows = reader.read();
            return rows ? std::optional<Counters>(*rows) : std::nullopt;
        },
        [sysfs](const std::string& name) { return sysfs->traits(name); },
        [sysfs] { return sysfs->wirelessInterfaces(); },
        [] { return Platform::ipv4Addresses(); },
        [root] { return Platform::DefaultRoute(root).interfaces(); },
        [nm](const QString& iface) { return nm->activeSsid(iface); },
        [tools](const QString& iface) { return tools->ssidFromIw(iface); },
        [tools](const QString& iface) { return tools->ssidFromIwgetid(iface); },
        [root] { return Platform::L2tpSessions(root).interfaces(); },
        [nm] { return nm->vpnAddresses(); },
        [root] { return Platform::ipv6Addresses(root); },
        CountedLinks::CarrierSources{
            [root] { return Platform::PppoeSessions(root).devices(); },
            [sysfs](const std::string& name) { return sysfs->lowerLinks(name); },
            {},
            [root] { return Platform::globalIpv6Interfaces(root); },
            {},
        },
    };
}

ConnectionResolver::ConnectionResolver(Sources sources)
    : m_sources(std::move(sources))
{
}

std::optional<QString> ConnectionResolver::wifiName(const std::string& interfaceName,
                                                    const std::vector<std::string>& wireless) const
{
    const QString iface = QString::fromStdString(interfaceName);
    if (m_sources.networkManager) {
        if (auto name = m_sources.networkManager(iface))
            return name;
    }
    if (m_sources.iw) {
        if (auto name = m_sources.iw(iface))
            return name;
        for (const auto& other : wireless) {
            if (other == interfaceName)
                continue;
            if (auto name = m_sources.iw(QString::fromStdString(other)))
                return name;
        }
    }
    if (m_sources.iwgetid)
        return m_sources.iwgetid(iface);
    return std::nullopt;
}

ConnectionResult ConnectionResolver::resolve(int authorizationStatus) const
{
    const auto wireless = m_sources.wirelessInterfaces ? m_sources.wirelessInterfaces() : std::vector<std::string>{};
    std::map<std::string, Platform::InterfaceTraits> traitCache;
    const auto traits = [&](const std::string& name) -> const Platform::InterfaceTraits& {
        auto it = traitCache.find(name);
        if (it == traitCache.end())
            it = traitCache.emplace(name, m_sources.traits ? m_sources.traits(name) : Platform::InterfaceTraits{}).first;
        return it->second;
    };

    const auto isUp = [&](const std::string& name) { return traits(name).isUp(); };
    const auto hasDevice = [&](const std::string& name) { return traits(name).hasDevice; };

    // The Wi-Fi interface in use: the first that is up, else the first there is.
    std::optional<std::string> wifi;
    for (const auto& name : wireless) {
        if (isUp(name)) {
            wifi = name;
            break;
        }
    }
    if (!wifi && !wireless.empty())
        wifi = wireless.front();
    // A client interface is only "up" once associated.
    const bool station = wifi && isUp(*wifi);

    const auto counters = m_sources.counters ? m_sources.counters() : std::nullopt;
    const auto addresses = m_sources.addresses ? m_sources.addresses() : std::nullopt;
    const auto firstAddress = [&](const std::string& name) -> std::optional<QString> {
        if (addresses) {
            for (const auto& a : *addresses) {
                if (a.name == name && !a.ipv4.empty())
                    return QString::fromStdString(a.ipv4);
            }
        }
        return std::nullopt;
    };
    // A port of a bond or bridge has no address of its own: the link it hangs
    // from holds it, and a bond may itself be a bridge's port. A loop in what
    // sysfs says ends the walk.
    const auto chainOf = [&](const std::string& name) {
        std::vector<std::string> chain{name};
        for (std::string up = traits(name).master; !up.empty() && !contains(chain, up); up = traits(up).master)
            chain.push_back(up);
        return chain;
    };
    const auto stackAddress = [&](const std::string& name) -> std::optional<QString> {
        for (const auto& link : chainOf(name)) {
            if (auto address = firstAddress(link))
                return address;
        }
        return std::nullopt;
    };
    const std::vector<std::string> routes = m_sources.defaultRoute ? m_sources.defaultRoute() : std::vector<std::string>{};
    // The connection's address: from its link's stack, else from the link
    // the kernel would send through (a route left on a link that went down
    // leads nowhere).
    const auto connectionAddress = [&](const std::string& name) -> std::optional<QString> {
        if (auto address = stackAddress(name))
            return address;
        for (const auto& route : routes) {
            if (!isUp(route))
                continue;
            if (auto address = firstAddress(route))
                return address;
        }
        return std::nullopt;
    };

    // A ppp link that runs a VPN: the kernel's L2TP session names it, or
    // it holds an address of one of NetworkManager's VPNs. A ppp link with
    // neither sign (a modem's, a PPPoE line's, a VPN started by hand) counts.
    std::vector<std::string> vpnLinks = m_sources.l2tpLinks ? m_sources.l2tpLinks() : std::vector<std::string>{};
    if (counters && m_sources.vpnAddresses) {
        if (const auto held = m_sources.vpnAddresses(); held && !held->empty()) {
            const auto ipv6 = m_sources.ipv6Addresses ? m_sources.ipv6Addresses() : std::vector<Platform::InterfaceAddress6>{};
            const auto holdsOne = [&](const std::string& name) {
                if (addresses) {
                    for (const auto& a : *addresses) {
                        if (a.name == name && contains(*held, a.ipv4))
                            return true;
                    }
                }
                return std::any_of(ipv6.begin(), ipv6.end(),
                                   [&](const auto& a) { return a.name == name && contains(*held, a.ipv6); });
            };
            for (const auto& row : *counters) {
                if (startsWith(row.name, "ppp") && !contains(vpnLinks, row.name) && holdsOne(row.name))
                    vpnLinks.push_back(row.name);
            }
        }
    }
    const CountedLinks counted = counters
        ? CountedLinks::select(*counters, hasDevice, isUp, [&routes] { return routes; }, vpnLinks)
        : CountedLinks{};
    // A PPPoE line's ppp link is typed as the wired link that carries it.
    std::vector<std::string> pppoeLinks;
    {
        CountedLinks lines = counted;
        CountedLinks::CarrierSources sources = m_sources.carriers;
        sources.ipv4 = [&addresses] { return addresses; };
        sources.master = [&traits](const std::string& name) { return traits(name).master; };
        lines.leaveOutPppoeCarriers(sources, isUp);
        pppoeLinks = std::move(lines.pppoeLinks);
    }
    // What a link is called when it names the connection.
    const auto labelOf = [&](const std::string& name) {
        if (contains(wireless, name))
            return NetworkLabels::wifi;
        if (CountedLinks::isCellular(name) && !contains(pppoeLinks, name))
            return NetworkLabels::cellular;
        return NetworkLabels::ethernet;
    };
    ConnectionResult result;
    if (!station) {
        // The links the totals count, in this order: a wired link with its
        // carrier up (an unplugged cable that once carried traffic is no
        // connection), a modem's link, then the default route standing in,
        // while its link is up: ifupdown and static set-ups leave the route
        // and the address on a link whose cable is out.
        std::optional<std::string> link;
        const auto pick = [&](const auto& accepts) {
            if (link || !counters)
                return;
            for (const auto& row : *counters) {
                if (counted.contains(row.name) && accepts(row)) {
                    link = row.name;
                    return;
                }
            }
        };
        pick([&](const Platform::InterfaceCounters& row) {
            return row.rxBytes > 0 && !CountedLinks::isCellular(row.name) && !contains(wireless, row.name)
                && hasDevice(row.name) && isUp(row.name);
        });
        pick([&](const Platform::InterfaceCounters& row) { return CountedLinks::isCellular(row.name) && isUp(row.name); });
        for (const auto& route : counted.routed) {
            if (!link && isUp(route))
                link = route;
        }
        if (link) {
            result.label = labelOf(*link);
            result.ipAddress = connectionAddress(*link);
        } else {
            result.label = NetworkLabels::notConnected;
        }
    } else {
        result.label = NetworkLabels::wifi;
        result.ssid = wifiName(*wifi, wireless);
        result.needsLocation = !result.ssid && authorizationStatus >= 0 && authorizationStatus <= 2;
        result.ipAddress = connectionAddress(*wifi);
    }

    // The interface table.
    if (counters) {
        std::map<std::string, QString> lastAddress;
        if (addresses) {
            for (const auto& a : *addresses) {
                if (!a.ipv4.empty())
                    lastAddress[a.name] = QString::fromStdString(a.ipv4);
            }
        }
        // A port's row carries the address of the stack it belongs to. A
        // tunnel's, or a virtual machine's tap on a bridge, is its own only:
        // the bridge's address is the host's, not the guest's.
        const auto rowAddress = [&](const std::string& name, const QString& kind) -> std::optional<QString> {
            const std::vector<std::string> stack = kind == NetworkLabels::kindVPN ? std::vector{name} : chainOf(name);
            for (const auto& link : stack) {
                if (auto it = lastAddress.find(link); it != lastAddress.end())
                    return it->second;
            }
            return std::nullopt;
        };
        std::vector<std::string> seen;
        for (auto row = counters->rbegin(); row != counters->rend(); ++row) {
            // Later rows of the same name replace earlier ones; walk backwards and keep the first seen.
            if (contains(seen, row->name))
                continue;
            seen.push_back(row->name);
            bool skipped = false;
            for (std::string_view prefix : {"lo", "awdl", "llw", "bridge", "p2p"})
                skipped = skipped || startsWith(row->name, prefix);
            if (skipped || (row->rxBytes == 0 && row->txBytes == 0))
                continue;
            const auto& t = traits(row->name);
            QString kind;
            if (contains(wireless, row->name))
                kind = NetworkLabels::kindWifi;
            else if (contains(vpnLinks, row->name))
                kind = NetworkLabels::kindVPN;
            else if (contains(pppoeLinks, row->name))
                kind = NetworkLabels::kindEthernet;
            else if (CountedLinks::isCellular(row->name))
                kind = NetworkLabels::kindCellular;
            else if (t.hasDevice && counted.contains(row->name))
                kind = NetworkLabels::kindEthernet;
            else if (t.isVpn)
                kind = NetworkLabels::kindVPN;
            else if (counted.isRouted(row->name))
                kind = NetworkLabels::kindEthernet; // a container's veth uplink
            else
                continue; // bridges, veth pairs, docker0, ...
            result.interfaces.push_back(InterfaceInfo{QString::fromStdString(row->name), kind, rowAddress(row->name, kind),
                                                      row->txBytes, row->rxBytes});
        }
        std::stable_sort(result.interfaces.begin(), result.interfaces.end(),
                         [](const InterfaceInfo& a, const InterfaceInfo& b) { return a.id < b.id; });
    }
    result.vpnLinks = std::move(vpnLinks);
    return result;
}

} // namespace Dunmorra
