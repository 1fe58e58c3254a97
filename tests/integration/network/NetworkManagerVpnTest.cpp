#include "history/AlertsMonitor.h"
#include "history/HistoryRecorder.h"
#include "model/NetworkProvider.h"
#include "platform/NetworkManagerClient.h"
#include "tabs/network/NetworkTab.h"

#include "support/BothLanguages.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dunmorra;
namespace support = Dunmorra::Test;
using Platform::NetworkManagerClient;

namespace {

// What getifaddrs gives on a fixture machine: its `addresses` file.
std::vector<Platform::InterfaceAddress> fixtureAddresses(const QString& machine)
{
    std::vector<Platform::InterfaceAddress> out;
    QFile file(support::fixturePath(QStringLiteral("net/%1/addresses").arg(machine)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << machine.toStdString();
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            out.push_back({fields[0].toStdString(), fields[1].toStdString()});
    }
    return out;
}

QString textOf(const QWidget& root, const QString& name)
{
    auto* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// The simulated NetworkManager holds an active VPN (L2TP) over wlan0: its
// active connection names wlan0, its IP configurations the ppp link's own
// addresses, written as NetworkManager likes.
TEST(WithNetworkManagerVpn, ReadsTheAddressesItsVpnsHold)
{
    const NetworkManagerClient nm(NetworkManagerClient::Bus::Session);
    EXPECT_EQ(nm.vpnAddresses(), (std::vector<std::string>{"10.10.0.5", "fd00:10::5"}));
}

// The vpn-networkmanager machine: Wi-Fi, and ppp0 holding the VPN's address
// with no L2TP session list of the kernel's to name it. The VPN's bytes come
// in on wlan0 inside its own: ppp0 is a tunnel, left out of the rates, the
// day's totals and Today's Networks, and typed VPN with its own address.
// Worked by hand in the fixture's README.
TEST(WithNetworkManagerVpn, TheVpnsPppLinkCountsNothingTwice)
{
    support::inEnglishAndSpanish([&](bool inSpanish) {
        SCOPED_TRACE(inSpanish ? "es" : "en");
        const std::string root = support::fixturePath(QStringLiteral("net/vpn-networkmanager")).toStdString();
        const auto addresses = fixtureAddresses(QStringLiteral("vpn-networkmanager"));
        ConnectionResolver::Options options;
        options.root = root;
        options.sessionBus = true;
        options.toolDirectories = {};
        options.deadline = std::chrono::seconds(5);
        auto sources = ConnectionResolver::linuxSources(options);
        sources.addresses = [addresses] { return std::optional(addresses); };
        NetworkProvider::Readers readers = NetworkProvider::linuxReaders(root);
        readers.carriers.ipv4 = [addresses] { return std::optional(addresses); };
        auto first = std::make_shared<Platform::NetworkCounters>(root);
        auto later = std::make_shared<Platform::NetworkCounters>(root + "/later");
        auto readings = std::make_shared<int>(0);
        readers.counters = [first, later, readings] { return (*readings)++ == 0 ? first->read() : later->read(); };
        support::ManualClock clock;
        NetworkProvider provider(std::move(readers), std::make_shared<const ConnectionResolver>(std::move(sources)), clock);
        QTemporaryDir history;
        HistoryRecorder recorder(clock, history.path());
        NetworkTab tab(provider, recorder);
        provider.refreshConnection();
        ASSERT_TRUE(support::settle([&] { return !provider.isRefreshing(); }, 30'000));
        provider.readCounters(); // the baseline, with the resolution's VPN known
        recorder.countFrom({{}, provider.counters()});
        clock.advance(1.0);
        provider.sample();
        recorder.record(CPUSnapshot{}, MemorySnapshot{}, std::nullopt, provider.current(), DiskSnapshot{},
                        HistoryRecorder::Counters{{}, provider.counters()});

        EXPECT_EQ(textOf(tab, QStringLiteral("downloadRate")), QStringLiteral("103.3 KB/s"));
        EXPECT_EQ(textOf(tab, QStringLiteral("uploadRate")), QStringLiteral("10.7 KB/s"));
        EXPECT_EQ(provider.counters().devices(),
                  (std::map<std::string, ByteCounts>{{"wlan0", {734'109'000, 104'868'600}}}));
        EXPECT_EQ(AlertsMonitor::trafficOf(recorder.current(), recorder.day()).bytes, 116'800);
        const QString cafe = QString::fromUtf8("Caf\xc3\xa9 Net");
        auto* network = tab.findChild<QWidget*>(QStringLiteral("networkRow:") + cafe);
        ASSERT_TRUE(network);
        EXPECT_EQ(textOf(*network, QStringLiteral("networkDownload")), QStringLiteral("103 KB"));
        EXPECT_EQ(textOf(tab, QStringLiteral("connectionLabel")), QStringLiteral("Wi-Fi"));
        EXPECT_EQ(textOf(tab, QStringLiteral("connectionSSID")), cafe);
        EXPECT_EQ(textOf(tab, QStringLiteral("connectionAddress")), QStringLiteral("192.168.1.30"));
        auto* ppp = tab.findChild<QWidget*>(QStringLiteral("interfaceRow:ppp0"));
        ASSERT_TRUE(ppp);
        EXPECT_EQ(textOf(*ppp, QStringLiteral("interfaceKind")), NetworkLabels::kindVPN);
        EXPECT_EQ(textOf(*ppp, QStringLiteral("interfaceAddress")), QStringLiteral("10.10.0.5"));
        auto* wlan = tab.findChild<QWidget*>(QStringLiteral("interfaceRow:wlan0"));
        ASSERT_TRUE(wlan);
        EXPECT_EQ(textOf(*wlan, QStringLiteral("interfaceKind")), NetworkLabels::kindWifi);
        support::finishBackgroundJobs();
    });
}

TEST(WithoutNetworkManager, NoAnswerIsNoVpnKnown)
{
    const NetworkManagerClient nm(NetworkManagerClient::Bus::Session, std::chrono::seconds(1));
    EXPECT_EQ(nm.vpnAddresses(), std::nullopt);
}
