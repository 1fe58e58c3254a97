/*
 * Picks which network interfaces the traffic rates and totals count, from the kernel's counter
 * rows. select() takes each candidate once in row order, drops ppp links named as VPNs, and turns
 * to default-route links only when no candidate is up. leaveOutPppoeCarriers() then works on that
 * result, moving the links found to carry a PPPoE session from names into carriers and filling
 * pppoeLinks. contains() and isRouted() only look names up in the lists these two build.
 */
#include "model/CountedLinks.h"

#include <algorithm>

namespace Dunmorra {

namespace {

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

bool holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool CountedLinks::isCellular(std::string_view name)
{
    return startsWith(name, "ppp") || startsWith(name, "wwan");
}

bool CountedLinks::isCandidate(const std::string& name, const Test& hasDevice)
{
    // The prefix filter runs before the cellular test, so a matching name is never counted even if
    // it also looks like a modem's.
    for (std::string_view prefix : {"lo", "utun", "awdl", "llw", "bridge", "p2p", "ipsec"}) {
        if (startsWith(name, prefix))
            return false;
    }
    if (isCellular(name))
        return true;
    // A link that is not cellular counts only with a device, and a missing hasDevice rejects all
    // of them.
    return hasDevice && hasDevice(name);
}

CountedLinks CountedLinks::select(const std::vector<Platform::InterfaceCounters>& rows, const Test& hasDevice,
                                  const Test& isUp, const std::function<std::vector<std::string>()>& defaultRoute,
                                  const std::vector<std::string>& vpnLinks)
{
    CountedLinks links;
    bool anyUp = false;
    for (const auto& row : rows) {
        // A name repeated in the rows is taken only once, which keeps names free of duplicates.
        if (!isCandidate(row.name, hasDevice) || holds(links.names, row.name)
            || (startsWith(row.name, "ppp") && holds(vpnLinks, row.name)))
            continue;
        links.names.push_back(row.name);
        // Without isUp every candidate counts as up, so the default-route fallback never runs.
        anyUp = anyUp || !isUp || isUp(row.name);
    }
    if (!anyUp && defaultRoute) {
        const auto listed = [&rows](const std::string& name) {
            return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.name == name; });
        };
        // Routes with no counter row are ignored. A route already in names is still recorded in
        // routed, but it is not added to names a second time.
        for (const auto& route : defaultRoute()) {
            if (!listed(route) || holds(links.routed, route))
                continue;
            links.routed.push_back(route);
            if (!holds(links.names, route))
                links.names.push_back(route);
        }
    }
    return links;
}

void CountedLinks::leaveOutPppoeCarriers(const CarrierSources& sources, const Test& isUp)
{
    std::vector<std::string> pppUp;
    for (const auto& name : names) {
        if (startsWith(name, "ppp") && (!isUp || isUp(name)))
            pppUp.push_back(name);
    }
    // With no ppp link up, nothing changes and the sources are never asked.
    if (pppUp.empty())
        return;

    std::vector<std::string> carrying;
    std::size_t sessionCount = 0;
    const auto sessions = sources.sessions ? sources.sessions() : std::nullopt;
    if (sessions && !sessions->empty()) {
        sessionCount = sessions->size();
        // The session's device and the links beneath it: a VLAN's frames
        // cross its parent too, a bridge's its ports.
        std::vector<std::string> pending = *sessions;
        // A depth-first walk down the lower links. The holds check ends loops and repeats, so a
        // session on a VLAN over eth0 marks both the VLAN and eth0 once each.
        while (!pending.empty()) {
            const std::string link = std::move(pending.back());
            pending.pop_back();
            if (holds(carrying, link))
                continue;
            carrying.push_back(link);
            if (sources.lowerLinks) {
                for (auto& lower : sources.lowerLinks(link))
                    pending.push_back(std::move(lower));
            }
        }
    } else {
        // Without the kernel's list, or with one that names no session (a
        // user-space PPPoE client, the module loaded or not), the link
        // beneath is the one with no address of its own: the session's
        // address is the ppp link's. Unknown addresses leave every link counted.
        const auto ipv4 = sources.ipv4 ? sources.ipv4() : std::nullopt;
        // Without address data the list is left untouched and pppoeLinks stays empty.
        if (!ipv4)
            return;
        std::vector<std::string> addressed = sources.globalIpv6 ? sources.globalIpv6() : std::vector<std::string>{};
        for (const auto& address : *ipv4) {
            if (!address.ipv4.empty())
                addressed.push_back(address.name);
        }
        // A port holds its bridge's or bond's address, up the whole chain.
        const auto ownAddress = [&](const std::string& name) {
            std::vector<std::string> chain{name};
            for (std::string up = sources.master ? sources.master(name) : std::string(); !up.empty() && !holds(chain, up);
                 up = sources.master(up))
                chain.push_back(up);
            return std::any_of(chain.begin(), chain.end(), [&](const std::string& link) { return holds(addressed, link); });
        };
        for (const auto& name : names) {
            // Each wired link with no address anywhere in its chain is taken as a carrier, and
            // each one counts as one session.
            if (!isCellular(name) && !ownAddress(name))
                carrying.push_back(name);
        }
        sessionCount = carrying.size();
    }
    // With two ppp links up and one session, 2 > 1, so pppoeLinks stays empty.
    if (sessionCount > 0 && pppUp.size() <= sessionCount)
        pppoeLinks = pppUp;

    std::vector<std::string> kept;
    // Splits names in order. The moved-from strings in names are dropped when kept replaces it.
    for (auto& name : names)
        (holds(carrying, name) ? carriers : kept).push_back(std::move(name));
    names = std::move(kept);
}

bool CountedLinks::contains(const std::string& name) const
{
    return holds(names, name);
}

bool CountedLinks::isRouted(const std::string& name) const
{
    return holds(routed, name);
}

} // namespace Dunmorra
