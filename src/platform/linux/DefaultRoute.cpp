#include "platform/DefaultRoute.h"

#include "platform/linux/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Dunmorra::Platform {

using namespace Linux;

namespace {

// Route flags of <linux/route.h>.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

std::optional<std::uint32_t> parseHex(std::string_view s)
{
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

bool allZeros(std::string_view s)
{
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

bool usable(std::string_view flags)
{
    const auto f = parseHex(flags);
    return f && (*f & kRouteUp) && !(*f & kRouteReject);
}

template <typename Row>
void forEachLine(std::string_view text, Row row)
{
    while (!text.empty()) {
        const auto eol = text.find('\n');
        row(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    }
}

} // namespace

DefaultRoute::DefaultRoute(std::string root)
    : m_ipv4Path(joinPath(root, "/proc/net/route"))
    , m_ipv6Path(joinPath(root, "/proc/net/ipv6_route"))
{
}

std::vector<std::string> DefaultRoute::interfaces() const
{
    struct Route {
        std::string name;
        std::uint64_t metric;
    };
    std::vector<Route> routes;
    const auto add = [&routes](std::string_view name, std::optional<std::uint64_t> metric) {
        if (!name.empty() && name != "lo")
            routes.push_back({std::string(name), metric.value_or(std::numeric_limits<std::uint64_t>::max())});
    };

    // "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", after a
    // header line; the metric in decimal.
    if (readTextFile(m_ipv4Path, m_buffer)) {
        forEachLine(m_buffer, [&](std::string_view rest) {
            std::string_view f[8];
            for (auto& field : f)
                field = nextField(rest);
            if (f[7].empty() || f[0] == "Iface")
                return;
            if (allZeros(f[1]) && allZeros(f[7]) && usable(f[3]))
                add(f[0], parseNumber<std::uint64_t>(f[6]));
        });
    }
    // "dest plen src plen nexthop metric refcnt use flags device", no header;
    // the metric in hex.
    if (readTextFile(m_ipv6Path, m_buffer)) {
        forEachLine(m_buffer, [&](std::string_view rest) {
            std::string_view f[10];
            for (auto& field : f)
                field = nextField(rest);
            if (f[9].empty())
                return;
            if (allZeros(f[0]) && allZeros(f[1]) && usable(f[8]))
                add(f[9], parseHex(f[5]));
        });
    }
    // The kernel sends through the route of lowest metric: that order, each
    // link once at its lowest.
    std::sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) {
        return a.metric != b.metric ? a.metric < b.metric : a.name < b.name;
    });
    std::vector<std::string> out;
    for (const Route& r : routes) {
        if (std::find(out.begin(), out.end(), r.name) == out.end())
            out.push_back(r.name);
    }
    return out;
}

} // namespace Dunmorra::Platform
