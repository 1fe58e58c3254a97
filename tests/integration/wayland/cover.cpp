// A plain window another application's window can hide behind: what a user
// has open over Halvorin's main window.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("cover"));
    QLabel window(QStringLiteral("Cover"));
    window.setWindowTitle(QStringLiteral("Cover"));
    window.setAlignment(Qt::AlignCenter);
    window.setStyleSheet(QStringLiteral("background: #c04040; font-size: 48px;"));
    window.showMaximized();
    return app.exec();
}
