#pragma once

#include "platform/InterfaceAddresses.h"
#include "platform/NetworkCounters.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dunmorra {

// The interfaces whose traffic the rates and the day's totals count:
// hardware links, ppp and wwan, so bridges, veth pairs and tunnels do not
// count what the link below them already carries. Where none of these is up
// (a desktop in a container, whose uplink is a veth), the interfaces holding
// the default route count instead. The connection label and the interface
// table name these same links; the label and the table still name the
// Ethernet link under a PPPoE session, whose bytes the rates and totals take
// from the ppp link alone. A ppp link the machine names as a VPN's (an L2TP
// session's, a NetworkManager VPN's) is a tunnel like any other: its bytes
// cross the link beneath as well.
struct CountedLinks {
    using Test = std::function<bool(const std::string&)>;

    // What tells which links carry a PPPoE session, asked only while a ppp
    // link counts and is up.
    struct CarrierSources {
        // The devices the kernel names in /proc/net/pppoe; none without the
        // file. An empty list (the module loaded for nothing, or a client in
        // user space beside it) tells nothing either.
        std::function<std::optional<std::vector<std::string>>()> sessions;
        // The links a link rides on (a VLAN's parent, a bridge's ports).
        std::function<std::vector<std::string>(const std::string&)> lowerLinks;
        // Where the kernel has no session list: the addresses, so a link
        // without one of its own (nor its bridge's or bond's) is taken for
        // the carrier. IPv4 (getifaddrs), and the links with a global IPv6 one.
        std::function<std::optional<std::vector<Platform::InterfaceAddress>>()> ipv4;
        std::function<std::vector<std::string>()> globalIpv6;
        std::function<std::string(const std::string&)> master;
    };

    std::vector<std::string> names;     // in the kernel's order, each once
    // The default-route links among them, when they stand in: lowest metric first.
    std::vector<std::string> routed;
    // Ethernet links left out as the carriers of a PPPoE session.
    std::vector<std::string> carriers;
    // The ppp links those carriers carry: typed as their carrier, not as a
    // modem's. Empty where more ppp links are up than links carry a
    // session, since which of them is the modem's cannot be told.
    std::vector<std::string> pppoeLinks;

    // A modem's link: it may have no device node but be the only uplink.
    static bool isCellular(std::string_view name);
    static bool isCandidate(const std::string& name, const Test& hasDevice);

    // Without isUp every candidate is taken as up. vpnLinks are ppp links
    // known to run a VPN: they never count.
    static CountedLinks select(const std::vector<Platform::InterfaceCounters>& rows, const Test& hasDevice,
                               const Test& isUp, const std::function<std::vector<std::string>()>& defaultRoute,
                               const std::vector<std::string>& vpnLinks = {});

    // A PPPoE session's frames cross its Ethernet link as well as the ppp
    // link: while a ppp link counts and is up, the links that carry one
    // leave `names` for `carriers`. A wired link with an address of its own
    // beside it still counts.
    void leaveOutPppoeCarriers(const CarrierSources& sources, const Test& isUp);

    bool contains(const std::string& name) const;
    bool isRouted(const std::string& name) const;
};

} // namespace Dunmorra
