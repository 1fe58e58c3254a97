#include "components/Formatters.h"

#include <algorithm>
#include <charconv>

namespace Dunmorra {

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1048576.0;
constexpr double kGiB = 1073741824.0;

// std::to_chars rounds exactly as printf does and ignores the C locale,
// which Qt sets from the environment at start.
std::string fixed(double value, int digits, const char* unit)
{
    char buffer[352];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    std::string text(buffer, result.ptr);
    text += unit;
    return text;
}

} // namespace

std::string formatBytes(std::uint64_t bytes)
{
    const double value = static_cast<double>(bytes);
    if (value / kGiB >= 1)
        return fixed(value / kGiB, 1, " GB");
    if (value / kMiB >= 1)
        return fixed(value / kMiB, 0, " MB");
    return fixed(value / kKiB, 0, " KB");
}

std::vector<std::string> widestBytes(std::uint64_t atMost)
{
    // A figure no larger than atMost has no more digits in atMost's unit,
    // and a smaller unit shows four at most (1024 at its top).
    std::string largest = formatBytes(atMost);
    std::replace_if(largest.begin(), largest.end(), [](char c) { return c >= '0' && c <= '9'; }, '8');
    return {largest, fixed(8888, 0, " MB"), fixed(8888, 0, " KB")};
}

std::string formatBytesPerSecond(double bytesPerSecond)
{
    const double r = bytesPerSecond >= 0 ? bytesPerSecond : 0;
    if (r < kKiB)
        return fixed(r, 0, " B/s");
    if (r < kMiB)
        return fixed(r / kKiB, 1, " KB/s");
    if (r < kGiB)
        return fixed(r / kMiB, 1, " MB/s");
    return fixed(r / kGiB, 2, " GB/s");
}

std::vector<std::string> widestBytesPerSecond()
{
    // A rate just under the next unit rounds up to 1024.0, so KB/s and MB/s
    // show four digits before the point, the first two of them "10".
    return {fixed(1088.8, 1, " KB/s"), fixed(1088.8, 1, " MB/s"), fixed(888.88, 2, " GB/s")};
}

} // namespace Dunmorra
