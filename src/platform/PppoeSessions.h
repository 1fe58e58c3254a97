#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Dunmorra::Platform {

// The links that carry the kernel's PPPoE sessions, from <root>/proc/net/pppoe
// (there while the pppoe module is loaded): a header line, then one row a
// session, "00001234 00:11:22:33:44:55   enp5s0" (session id, the access
// concentrator's address, the device). Thread-safe (no shared state).
class PppoeSessions {
public:
    explicit PppoeSessions(std::string root = "/");
    // Each device once, in the kernel's order; none when the file cannot be
    // read (no pppoe module: user-space PPPoE, or a serial modem's ppp).
    std::optional<std::vector<std::string>> devices() const;

private:
    std::string m_path;
};

} // namespace Dunmorra::Platform
