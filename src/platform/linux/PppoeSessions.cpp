#include "platform/PppoeSessions.h"

#include "platform/linux/TextFile.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Dunmorra::Platform {

using namespace Linux;

PppoeSessions::PppoeSessions(std::string root)
    : m_path(joinPath(root, "/proc/net/pppoe"))
{
}

std::optional<std::vector<std::string>> PppoeSessions::devices() const
{
    std::string text;
    if (!readTextFile(m_path, text))
        return std::nullopt;
    std::vector<std::string> out;
    std::string_view rest(text);
    bool header = true;
    while (!rest.empty()) {
        std::string_view line = nextLine(rest);
        if (std::exchange(header, false))
            continue;
        nextField(line); // session id
        nextField(line); // the concentrator's address
        const std::string_view device = nextField(line);
        if (!device.empty() && std::find(out.begin(), out.end(), device) == out.end())
            out.emplace_back(device);
    }
    return out;
}

} // namespace Dunmorra::Platform
