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

struct InterfaceAddress6 {
    std::string name;
    std::string ipv6;  // as inet_ntop writes it: compressed, lower case
};

// Every IPv6 address of every interface, whatever its scope, from
// <root>/proc/net/if_inet6; empty when it cannot be read.
std::vector<InterfaceAddress6> ipv6Addresses(const std::string& root = "/");

// An address in the form inet_ntop writes it (IPv4 dotted, IPv6
// compressed); none when the text is no address.
std::optional<std::string> canonicalAddress(const std::string& text);

} // namespace Dunmorra::Platform
