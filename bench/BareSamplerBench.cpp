// The application's readings with nothing drawn: every provider, the
// recorder and the alerts at their own intervals, on a plain event loop with
// no display, no tray and no bus. What the tray costs beyond this is the
// price of the icon itself; bench/side-by-side.sh runs it as the yardstick.
// Run by hand: build/bench/BareSamplerBench (until killed; nothing is saved
// on the way out)
#include "app/AppEnvironment.h"
#include "model/WorkerPool.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorin"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvorin"));
    int status = 0;
    {
        Dunmorra::AppEnvironment environment;
        status = app.exec();
    }
    Dunmorra::drainSamplingPool();
    return status;
}
