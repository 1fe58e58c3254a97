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
        std::string_view line = Linux::nextLine(rest);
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

std::vector<InterfaceAddress6> ipv6Addresses(const std::string& root)
{
    std::vector<InterfaceAddress6> out;
    std::string text;
    if (!Linux::readTextFile(Linux::joinPath(root, "/proc/net/if_inet6"), text))
        return out;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::string_view line = Linux::nextLine(rest);
        const std::string_view hex = Linux::nextField(line);
        for (int skipped = 0; skipped < 4; ++skipped)
            Linux::nextField(line); // index, prefix length, scope, flags
        const std::string_view name = Linux::nextField(line);
        if (name.empty() || hex.size() != 32)
            continue;
        in6_addr address{};
        bool valid = true;
        for (std::size_t i = 0; i < 16 && valid; ++i) {
            unsigned value = 0;
            for (std::size_t j = 0; j < 2; ++j) {
                const char c = hex[2 * i + j];
                const int digit = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                    : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                                       : -1;
                valid = valid && digit >= 0;
                value = value * 16 + unsigned(std::max(digit, 0));
            }
            address.s6_addr[i] = static_cast<unsigned char>(value);
        }
        char printed[INET6_ADDRSTRLEN] = {};
        if (valid && ::inet_ntop(AF_INET6, &address, printed, sizeof printed))
            out.push_back({std::string(name), printed});
    }
    return out;
}

std::optional<std::string> canonicalAddress(const std::string& text)
{
    char printed[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1 && ::inet_ntop(AF_INET, &v4, printed, sizeof printed))
        return std::string(printed);
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && ::inet_ntop(AF_INET6, &v6, printed, sizeof printed))
        return std::string(printed);
    return std::nullopt;
}

} // namespace Dunmorra::Platform
