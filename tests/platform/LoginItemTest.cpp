// Before Qt: its "signals" keyword would break GIO's headers.
#include <gio/gdesktopappinfo.h>

#include "platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <cstdlib>

using namespace Dunmorra::Platform;

namespace {

struct Autostart {
    QTemporaryDir root;
    std::string dir = root.filePath(QStringLiteral("config/autostart")).toStdString();
    LoginItem item{dir, "halvorin", "/opt/Halvorin/bin/halvorin"};

    void write(const QByteArray& text) const
    {
        QDir().mkpath(QString::fromStdString(dir));
        QFile f(QString::fromStdString(item.entryPath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

TEST(LoginItem, EnableWritesAnEntryThatDisableRemoves)
{
    Autostart a;
    EXPECT_FALSE(a.item.isEnabled());
    EXPECT_EQ(a.item.enable(), std::nullopt); // creates the missing folders
    EXPECT_TRUE(a.item.isEnabled());
    QFile f(QString::fromStdString(a.item.entryPath()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Halvorin/bin/halvorin\"\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_EQ(a.item.disable(), std::nullopt);
    EXPECT_FALSE(a.item.isEnabled());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(a.item.entryPath())));
    EXPECT_EQ(a.item.disable(), std::nullopt); // already gone
}

TEST(LoginItem, OnlyAVisibleApplicationEntryCountsAsOn)
{
    struct Case {
        const char* text;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=halvorin\n", true},
        {"[Desktop Entry]\nType = Application\nHidden = false\n", true},
        {"[Desktop Entry]\nType=Application\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nType=Link\n", false},
        {"[Other]\nType=Application\n", false},
        {"[Desktop Entry]\nType=Application\n[Desktop Action x]\nHidden=true\n", true},
        {"# written by hand\n[Desktop Entry]\nType=Application\nHidden=1\n", false},
        {"[Desktop Entry]\nType=Application\nX-GNOME-Autostart-enabled=0\n", false},
        {"[Desktop Entry]\nType=Application\nHidden=maybe\n", true},
        {"[Desktop Entry]\nType=Application\nType=Link\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Autostart a;
        a.write(c.text);
        EXPECT_EQ(a.item.isEnabled(), c.enabled) << c.text;
    }
}

TEST(LoginItem, EnableOverHiddenEntryTurnsItOn)
{
    Autostart a;
    a.write("[Desktop Entry]\nType=Application\nHidden=true\n");
    EXPECT_EQ(a.item.enable(), std::nullopt);
    EXPECT_TRUE(a.item.isEnabled());
}

TEST(LoginItem, AFileInPlaceOfTheFolderSaysWhichStepFailedAndWhy)
{
    QTemporaryDir root;
    const QString blocked = root.filePath(QStringLiteral("autostart"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    LoginItem item(blocked.toStdString(), "halvorin", "/usr/bin/halvorin");
    const auto error = item.enable();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, LoginItemError::Step::createFolder);
    EXPECT_EQ(error->path, blocked.toStdString());
    EXPECT_EQ(error->reason, std::errc::not_a_directory);
    EXPECT_FALSE(item.isEnabled());
}

TEST(LoginItem, ExecArgumentIsQuotedForTheLauncher)
{
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/halvorin", R"("/usr/bin/halvorin")"},
        {"/home/a b/halvorin", R"("/home/a b/halvorin")"},
        {"/opt/100%/h", R"("/opt/100%%/h")"},
        {"/opt/$HOME/`x`/\"q\"", R"("/opt/\\$HOME/\\`x\\`/\\"q\\"")"},
        {"/opt/back\\slash", R"("/opt/back\\\\slash")"},
        {"/opt/new\nline", R"("/opt/new\nline")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopExecArgument(c.program), c.exec) << c.program;
}

// The entry as the session reads it: GLib's own loader accepts it, never
// runs it in a terminal, reads the program's path back as written and
// starts it, whatever the path holds (spaces, quotes, "%", the key file's
// escapes).
TEST(LoginItem, TheDesktopsOwnLoaderStartsTheEntry)
{
    const char* folders[] = {"plain", "with space", "100% sure", "q\"uote's", "$HOME `x`", "back\\slash",
                             "new\nline", "50%% and %f"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        QTemporaryDir root;
        const QString folder = root.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/start");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$#\" > \"$HALVORIN_MARKER\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString marker = root.filePath(QStringLiteral("started"));
        qputenv("HALVORIN_MARKER", marker.toUtf8());

        LoginItem item(root.filePath(QStringLiteral("autostart")).toStdString(), "halvorin", program.toStdString());
        ASSERT_EQ(item.enable(), std::nullopt);
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(item.entryPath().c_str());
        ASSERT_NE(info, nullptr) << "GLib refused the entry:\n" << item.entryText();
        EXPECT_FALSE(g_desktop_app_info_get_boolean(info, G_KEY_FILE_DESKTOP_KEY_TERMINAL));

        // The command line as the launcher splits it, "%%" read as "%".
        QString line = QString::fromUtf8(g_app_info_get_commandline(G_APP_INFO(info)));
        line.replace(QStringLiteral("%%"), QStringLiteral("%"));
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(line.toUtf8().constData(), nullptr, &argv, nullptr)) << line.toStdString();
        EXPECT_EQ(QString::fromUtf8(argv[g_strv_length(argv) - 1]), program);
        g_strfreev(argv);

        GError* error = nullptr;
        EXPECT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error))
            << (error ? error->message : "");
        if (error)
            g_error_free(error);
        g_object_unref(info);
        QDeadlineTimer deadline(60'000);
        while (!QFile::exists(marker) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile started(marker);
        ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the program did not start";
        // Arrives with no arguments: nothing of the line leaked into them.
        while (started.size() == 0 && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_EQ(started.readAll(), QByteArray("0"));
    }
}
