#include "platform/InterfaceAddresses.h"
#include "platform/L2tpSessions.h"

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

// Each session bound to a ppp link names it on a line of its own; a session
// without one (still being set up), the header and the tunnels' lines name none.
TEST(L2tpSessions, ThePppLinksOfTheKernelsSessions)
{
    QTemporaryDir root;
    const L2tpSessions sessions(root.path().toStdString());
    EXPECT_EQ(sessions.interfaces(), Names{});
    write(root.filePath(QStringLiteral("proc/net/pppol2tp")),
          "PPPoL2TP driver info, V2.0\n"
          "TUNNEL name, user-data-ok session-count\n"
          " debug tx-pkts/bytes/errs rx-pkts/bytes/errs\n"
          "  SESSION name, addr/port src-tid/sid dest-tid/sid state user-data-ok\n"
          "   mtu/mru/rcvseq/recvseq/nr/ns debug reorderto\n"
          "   nr/ns tx-pkts/bytes/errs rx-pkts/bytes/errs\n"
          "\n"
          "TUNNEL 'interface ppp9', Y 2\n"
          " 00000000 10/1000/0 20/2000/0\n"
          "  SESSION 'sess 1/2', CB00710B/1701 0001/0002 -> 0003/0004 3 N\n"
          "   1400/1400/N/N/N/N 00000000 0\n"
          "   0/0 10/1000/0 20/2000/0\n"
          "   interface ppp3\n"
          "  SESSION 'sess 1/5', CB00710B/1701 0001/0005 -> 0003/0006 0 N\n"
          "   1400/1400/N/N/N/N 00000000 0\n"
          "   0/0 0/0/0 0/0/0\n");
    EXPECT_EQ(sessions.interfaces(), Names{"ppp3"});
    EXPECT_EQ(L2tpSessions(std::string(HALVORIN_FIXTURES) + "/net/l2tp-wifi").interfaces(), Names{"ppp0"});
}

// NetworkManager writes an address as it likes; the links' come from the
// kernel as hex. Both are compared in inet_ntop's form.
TEST(L2tpSessions, AddressesInOneForm)
{
    QTemporaryDir root;
    write(root.filePath(QStringLiteral("proc/net/if_inet6")),
          "fe80000000000000021122fffe334455 02 40 20 80   enp5s0\n"
          "20010db8000500000000000000000006 05 40 00 00     ppp0\n"
          "nonsense\n");
    const auto addresses = ipv6Addresses(root.path().toStdString());
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[0].name, "enp5s0");
    EXPECT_EQ(addresses[0].ipv6, "fe80::211:22ff:fe33:4455");
    EXPECT_EQ(addresses[1].name, "ppp0");
    EXPECT_EQ(addresses[1].ipv6, "2001:db8:5::6");
    EXPECT_EQ(canonicalAddress("2001:DB8:5:0:0:0:0:6"), "2001:db8:5::6");
    EXPECT_EQ(canonicalAddress("10.10.0.5"), "10.10.0.5");
    EXPECT_EQ(canonicalAddress("ppp0"), std::nullopt);
}
