#pragma once

#include <string>
#include <vector>

namespace Dunmorra::Platform {

// The ppp links of the kernel's L2TP sessions, from <root>/proc/net/pppol2tp
// (there while the l2tp_ppp module is loaded): a header, then a block a
// tunnel with a block a session beneath it; a session bound to a ppp link
// ends with "   interface ppp0". An L2TP VPN's ppp link is such a session's.
// Thread-safe (no shared state).
class L2tpSessions {
public:
    explicit L2tpSessions(std::string root = "/");
    // Each link once, in the kernel's order; empty without the file.
    std::vector<std::string> interfaces() const;

private:
    std::string m_path;
};

} // namespace Dunmorra::Platform
