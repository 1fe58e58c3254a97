#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Dunmorra::Platform {

struct InterfaceAddress {
    std::string name;
    std::string ipv4;  // dotted
};

// Every IPv4 address of every interface, in getifaddrs' order; none when the
// list cannot be taken.
std::optional<std::vector<InterfaceAddress>> ipv4Addresses();

// The interfaces holding an IPv6 address of global scope (unique local ones
// included), each once, from <root>/proc/net/if_inet6. The link-local address
// every link up takes by itself is no address of the interface's own.
std::vector<std::string> globalIpv6Interfaces(const std::string& root = "/");

} // namespace Dunmorra::Platform
