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
    // No title bar of its own: one that dims as a panel's menu takes the
    // focus would change the picture beside the menu.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setAlignment(Qt::AlignCenter);
    window.setStyleSheet(QStringLiteral("background: #c04040; font-size: 48px;"));
    window.showMaximized();
    return app.exec();
}
