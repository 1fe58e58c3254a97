// The application's popup alone, on the compositor, with the rows a test
// gives it. Each line of standard input is a command:
//   open X Y      opens it from a host's click on an icon whose middle is at
//                 X,Y (Qt's pixels), as Plasma's tray gives it; answered
//                 "open W H"
//   processes N   N busiest processes (0 to 3), as a pass of the CPU's
//                 brings them
// Each size the popup takes is told on standard output as "size W H".
#include "app/MenuBarPopover.h"
#include "model/UserSettings.h"
#include "support/PopoverRowSteps.h"

#include <QApplication>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>

#include <unistd.h>

using namespace Dunmorra;

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

class SizeTeller : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QWidget*>(watched)->size();
            say(QStringLiteral("size %1 %2").arg(size.width()).arg(size.height()));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("popup-test"));
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    PopoverReadings readings;
    MenuBarPopover popover([&] { return readings; }, false, settings);
    SizeTeller teller;
    popover.installEventFilter(&teller);

    const char* names[] = {"alpha", "beta", "gamma"};
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QByteArray pending;
    const auto run = [&](const QByteArray& line) {
        QTextStream words(line);
        QString command;
        words >> command;
        if (command == QLatin1String("open")) {
            int x = 0, y = 0;
            words >> x >> y;
            PopoverAnchor anchor;
            anchor.point = QPoint(x, y);
            anchor.pointIsIconMiddle = true;
            popover.showAt(anchor);
            say(QStringLiteral("open %1 %2").arg(popover.width()).arg(popover.height()));
        } else if (command == QLatin1String("processes")) {
            int n = 0;
            words >> n;
            readings.cpu.topProcesses.clear();
            for (int i = 0; i < n && i < 3; ++i)
                readings.cpu.topProcesses << Test::process(i + 1, names[i], 30.0 - i);
            popover.refresh();
        }
    };
    // Read as it comes, unbuffered: a buffered stream would keep a second
    // line the descriptor no longer says it has.
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(fileno(stdin), buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            run(pending.left(end));
            pending.remove(0, end + 1);
        }
    });
    return app.exec();
}
