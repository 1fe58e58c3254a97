#include "platform/L2tpSessions.h"

#include "platform/linux/TextFile.h"

#include <algorithm>
#include <string_view>

namespace Dunmorra::Platform {

using namespace Linux;

L2tpSessions::L2tpSessions(std::string root)
    : m_path(joinPath(root, "/proc/net/pppol2tp"))
{
}

std::vector<std::string> L2tpSessions::interfaces() const
{
    std::vector<std::string> out;
    std::string text;
    if (!readTextFile(m_path, text))
        return out;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::string_view line = nextLine(rest);
        // Only a session's own line starts with the word; tunnel and session
        // names are quoted, so a name cannot pass for it.
        if (nextField(line) != "interface")
            continue;
        const std::string_view name = nextField(line);
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.emplace_back(name);
    }
    return out;
}

} // namespace Dunmorra::Platform
