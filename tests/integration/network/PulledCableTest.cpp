#include "NetworkTabRig.h"

#include "support/EventLoop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Dunmorra;
namespace support = Dunmorra::Test;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30'000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString readAttribute(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// Waits for the kernel, not for a time: the route is marked linkdown and the
// link no longer reads up.
bool waitForLinkDown(const QString& link)
{
    QDeadlineTimer deadline(30'000);
    do {
        const bool routeDown = run(QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("show"),
                                                          QStringLiteral("default")})
                                   .contains(QStringLiteral("linkdown"));
        if (routeDown && readAttribute(QStringLiteral("/sys/class/net/%1/operstate").arg(link)) != QLatin1String("up"))
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

QString textOf(const QWidget& root, const QString& name)
{
    auto* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// The machine's uplink holds the address and the default route, as a
// container's veth or a static set-up does. Its far end goes away (the cable
// is pulled): the kernel keeps the address and the route, marked linkdown,
// and the tab must read "Not connected" after a reload, not name the link.
TEST(InPrivateNetwork, APulledCableReadsNotConnected)
{
    // Named by pulled-cable.sh once it has made the links, in a network
    // namespace of the test's own: the test takes a link down, which it must
    // never do to the machine's own.
    const QString uplink = qEnvironmentVariable("HALVORIN_TEST_UPLINK");
    const QString far = qEnvironmentVariable("HALVORIN_TEST_FAR_END");
    const QString address = qEnvironmentVariable("HALVORIN_TEST_ADDRESS");
    ASSERT_FALSE(uplink.isEmpty() || far.isEmpty() || address.isEmpty())
        << "run through pulled-cable.sh, which makes the links in a private network namespace";

    ConnectionResolver::Options options;
    options.sessionBus = true; // no Wi-Fi here: nothing is asked of the system bus
    options.toolDirectories = {};
    support::NetworkTabRig rig(options);
    NetworkTab& tab = rig.tab;
    auto* reload = tab.findChild<QToolButton*>(QStringLiteral("reloadButton"));
    ASSERT_TRUE(reload);
    const auto reloadAndWait = [&] {
        reload->click();
        return support::settle([&] { return !rig.provider.isRefreshing(); });
    };

    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(textOf(tab, QStringLiteral("connectionLabel")), QStringLiteral("Ethernet"));
    EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("addressLine"))->isVisibleTo(&tab));
    EXPECT_EQ(textOf(tab, QStringLiteral("connectionAddress")), address);

    QProcess::execute(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"), far, QStringLiteral("down")});
    ASSERT_TRUE(waitForLinkDown(uplink)) << run(QStringLiteral("ip"), {QStringLiteral("route")}).toStdString();
    // As `ip -br addr` shows it, the address stays on the link.
    EXPECT_TRUE(run(QStringLiteral("ip"), {QStringLiteral("-br"), QStringLiteral("addr"), QStringLiteral("show"), uplink})
                    .contains(address));

    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(textOf(tab, QStringLiteral("connectionLabel")), QStringLiteral("Not connected"));
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("addressLine"))->isVisibleTo(&tab));
    // The link's row stays, with its own address: it still carried traffic.
    auto* row = tab.findChild<QWidget*>(QStringLiteral("interfaceRow:") + uplink);
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(*row, QStringLiteral("interfaceAddress")), address);
}
