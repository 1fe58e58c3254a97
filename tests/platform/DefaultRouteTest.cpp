#include "platform/DefaultRoute.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Dunmorra::Platform::DefaultRoute;

namespace {

void write(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

} // namespace

TEST(DefaultRoute, FixtureMachinesRouteThroughTheirLowestMetric)
{
    const auto routes = [](const char* machine) {
        return DefaultRoute(std::string(HALVORIN_FIXTURES) + "/net/" + machine).interfaces();
    };
    EXPECT_EQ(routes("container"), std::vector<std::string>{"eth0"});
    // The bridge at 100 before the VPN's tunnel at 200, though tun0 sorts first by name.
    EXPECT_EQ(routes("bond-under-bridge"), (std::vector<std::string>{"vmbr0", "tun0"}));
    EXPECT_EQ(routes("container-vpn"), (std::vector<std::string>{"tun0", "eth0"}));
    EXPECT_EQ(routes("container-vpn-backup"), (std::vector<std::string>{"eth0", "tun0"}));
}

TEST(DefaultRoute, OnlyUsableDefaultRoutesOfEitherFamilyCount)
{
    struct Case {
        const char* label;
        std::string ipv4;
        const char* ipv6;
        std::vector<std::string> expected;
    };
    const std::string h = kHeader;
    const Case cases[] = {
        {"none", h + "eth0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n", "", {}},
        {"down", h + "eth0\t00000000\t010011AC\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", {}},
        {"reject", h + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", "", {}},
        {"two, one repeated",
         h + "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
             "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
         "00000400 00000002 00000000 00000003     eth0\n",
         {"eth0", "wlan0"}},
        // Each family's metric (decimal in route, hex in ipv6_route) orders
        // the links, each at its lowest: wwan0 at 0x32 = 50, eth0 at 100.
        {"by metric, not by name",
         h + "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
             "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
             "wwan0\t00000000\t00000000\t0001\t0\t0\t700\t00000000\t0\t0\t0\n",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
         "00000032 00000002 00000000 00000003    wwan0\n",
         {"wwan0", "eth0", "wlan0"}},
        // IPv6's usual 00000400 is 1024, behind IPv4's 600; read as decimal
        // it would be 400 and come first.
        {"IPv6's hex metric against IPv4's decimal",
         h + "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
         "00000400 00000002 00000000 00000003     eth0\n",
         {"wlan0", "eth0"}},
        {"IPv6 only; lo's unreachable default is none",
         h,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "ffffffff 00000001 00000000 00200200       lo\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
         "00000400 00000002 00000000 00000003     wwan0\n"
         "20010db8000000000000000000000000 20 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "00000100 00000001 00000000 00000001     eth1\n",
         {"wwan0"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("proc/net"));
        write(root.filePath(QStringLiteral("proc/net/route")), c.ipv4.c_str());
        write(root.filePath(QStringLiteral("proc/net/ipv6_route")), c.ipv6);
        EXPECT_EQ(DefaultRoute(root.path().toStdString()).interfaces(), c.expected) << c.label;
    }
    QTemporaryDir empty;
    EXPECT_TRUE(DefaultRoute(empty.path().toStdString()).interfaces().empty());
}
