#include "platform/InterfaceAddresses.h"
#include "platform/NetworkInterfaces.h"
#include "platform/PppoeSessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

namespace {

void write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

using Names = std::vector<std::string>;

} // namespace

// The kernel pads the device column to eight places; a session's device is
// listed once however many sessions it carries.
TEST(PppoeSessions, DevicesOfTheKernelsSessionsOrNoneWithoutTheFile)
{
    QTemporaryDir root;
    const PppoeSessions sessions(root.path().toStdString());
    EXPECT_EQ(sessions.devices(), std::nullopt);

    write(root.filePath(QStringLiteral("proc/net/pppoe")), "Id       Address              Device\n");
    EXPECT_EQ(sessions.devices(), Names{});
    write(root.filePath(QStringLiteral("proc/net/pppoe")),
          "Id       Address              Device\n"
          "00001234 00:11:22:33:44:55   enp5s0\n"
          "0000ABCD 00:11:22:33:44:66 enp5s0.7\n"
          "00001235 00:11:22:33:44:55   enp5s0\n");
    EXPECT_EQ(sessions.devices(), (Names{"enp5s0", "enp5s0.7"}));
    EXPECT_EQ(PppoeSessions(std::string(HALVORIN_FIXTURES) + "/net/pppoe").devices(), Names{"enp5s0"});
}

// Scope 00 is global (a unique local address too); link-local (20) and
// loopback (10) addresses are no address of the link's own.
TEST(PppoeSessions, GlobalIpv6AddressesAndTheLinksBeneathALink)
{
    QTemporaryDir root;
    EXPECT_EQ(globalIpv6Interfaces(root.path().toStdString()), Names{});
    write(root.filePath(QStringLiteral("proc/net/if_inet6")),
          "00000000000000000000000000000001 01 80 10 80       lo\n"
          "fe80000000000000021122fffe334455 02 40 20 80   enp5s0\n"
          "fd000000000000000000000000000002 03 40 00 82     eth0\n"
          "20010db8000500000000000000000006 03 40 00 00     eth0\n"
          "20010db8000600000000000000000006 04 40 00 00   enp6s0\n");
    EXPECT_EQ(globalIpv6Interfaces(root.path().toStdString()), (Names{"eth0", "enp6s0"}));

    // sysfs links a VLAN to its parent and a port to its bridge.
    QDir(root.path()).mkpath(QStringLiteral("sys/devices/enp5s0"));
    QDir(root.path()).mkpath(QStringLiteral("sys/devices/br0"));
    QDir(root.path()).mkpath(QStringLiteral("sys/class/net/enp5s0.7"));
    QDir(root.path()).mkpath(QStringLiteral("sys/class/net/enp4s0"));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("sys/devices/enp5s0")),
                            root.filePath(QStringLiteral("sys/class/net/enp5s0.7/lower_enp5s0"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("sys/devices/br0")),
                            root.filePath(QStringLiteral("sys/class/net/enp4s0/master"))));
    const NetworkInterfaces sysfs(root.path().toStdString());
    EXPECT_EQ(sysfs.lowerLinks("enp5s0.7"), Names{"enp5s0"});
    EXPECT_EQ(sysfs.lowerLinks("enp4s0"), Names{});
    EXPECT_EQ(sysfs.master("enp4s0"), "br0");
    EXPECT_EQ(sysfs.master("enp5s0.7"), "");
}
