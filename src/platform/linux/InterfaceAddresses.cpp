#include "platform/InterfaceAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/linux/TextFile.h"

#include <algorithm>
#include <string_view>

namespace Dunmorra::Platform {

std::optional<std::vector<InterfaceAddress>> ipv4Addresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<InterfaceAddress> out;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name || !a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            continue;
        out.push_back({a->ifa_name, text});
    }
    ::freeifaddrs(list);
    return out;
}

std::vector<std::string> globalIpv6Interfaces(const std::string& root)
{
    // One address a line: address, interface index, prefix length, scope and
    // flags in hex, then the name. Scope 00 is global; 20 link, 10 host.
    std::vector<std::string> out;
    std::string text;
    if (!Linux::readTextFile(Linux::joinPath(root, "/proc/net/if_inet6"), text))
        return out;
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        Linux::nextField(line); // address
        Linux::nextField(line); // index
        Linux::nextField(line); // prefix length
        const std::string_view scope = Linux::nextField(line);
        Linux::nextField(line); // flags
        const std::string_view name = Linux::nextField(line);
        if (name.empty() || scope != "00")
            continue;
        if (std::find(out.begin(), out.end(), name) == out.end())
            out.emplace_back(name);
    }
    return out;
}

} // namespace Dunmorra::Platform
