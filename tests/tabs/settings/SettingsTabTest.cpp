/*
 * Exercises SettingsTab against a real INI-backed UserSettings and a LoginItem that both write
 * inside a temporary folder, covering section order, which rows show, how boxes and pickers read
 * and write their keys, relaunching on a language choice, and reset. Fixture owns everything the
 * tab points to; tests declare the Fixture before the tab, so the tab is destroyed first. The
 * relaunch callback records what is on disk rather than in memory, so tests can tell a choice was
 * saved before a new instance would start. Helpers find widgets by object name and report a
 * missing one as a test failure.
 */
#include "components/SegmentedPicker.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "tabs/settings/SettingsRows.h"
#include "tabs/settings/SettingsSection.h"
#include "tabs/settings/SettingsTab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Declared in Qt's namespace so gtest finds it through argument-dependent lookup and prints
// QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace Dunmorra;

namespace {

// Member order matters: dir must exist before the paths are taken from it, and settings and
// loginItem are built from those paths.
struct Fixture {
    QTemporaryDir dir;
    QString settingsPath = dir.filePath(QStringLiteral("settings.conf"));
    // Not created here; LoginItem creates it on enable, and one test puts a plain file at this
    // path to make that fail.
    QString autostart = dir.filePath(QStringLiteral("config/autostart"));
    UserSettings settings{std::make_unique<QSettings>(settingsPath, QSettings::IniFormat)};
    Platform::LoginItem loginItem{autostart.toStdString(), "halvorin", "/usr/bin/halvorin"};
    QStringList relaunches;
    // Result the relaunch callback returns: nullopt for success, otherwise the error text the tab
    // is expected to show.
    std::optional<QString> relaunchError;

    SettingsTabServices services(bool sandboxed = false)
    {
        SettingsTabServices s;
        s.settings = &settings;
        s.loginItem = loginItem;
        s.sandboxed = sandboxed;
        s.systemLanguages = {QStringLiteral("en-US")};
        s.shortVersion = QStringLiteral("2.3");
        s.buildNumber = QStringLiteral("41");
        s.systemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm) (6.1.0)");
        // Captures this, so the Fixture must outlive every tab built from these services.
        s.relaunch = [this] {
            // What a new instance would read at its start.
            QSettings disk(settingsPath, QSettings::IniFormat);
            // A fresh QSettings on the same file sees only what was already written out; the list
            // is joined with commas, so {"es"} records as "es".
            relaunches << disk.value(QLatin1String(SettingKeys::languages)).toStringList().join(QLatin1Char(','));
            return relaunchError;
        };
        return s;
    }
    // Shown and sized because several tests depend on visibility, such as hidden captions and the
    // re-read on showing.
    std::unique_ptr<SettingsTab> open(bool sandboxed = false)
    {
        auto tab = std::make_unique<SettingsTab>(services(sandboxed));
        tab->resize(700, 900);
        tab->show();
        return tab;
    }
    QByteArray storeBytes()
    {
        // Flushes pending writes first so the bytes reflect every change made so far.
        settings.sync();
        QFile f(settingsPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

SettingsSection* section(const SettingsTab& tab, const char* name)
{
    auto* s = tab.findChild<SettingsSection*>(QLatin1String(name));
    // A missing section is reported by name, but the null pointer is still returned.
    EXPECT_NE(s, nullptr) << name;
    return s;
}

// The section's rows as shown, by object name.
QStringList shownRows(const SettingsSection* s)
{
    QStringList out;
    // Walks the layout's items in order; items without a widget are skipped and hidden rows left
    // out, while dividers appear under their own object name.
    for (int i = 0; i < s->rows()->count(); ++i) {
        QWidget* w = s->rows()->itemAt(i)->widget();
        if (w && !w->isHidden())
            out << w->objectName();
    }
    return out;
}

QCheckBox* box(const SettingsTab& tab, const char* row)
{
    // Toggle rows are looked up by name; the menu-bar rows are named after their settings keys.
    auto* r = tab.findChild<ToggleRow*>(QLatin1String(row));
    EXPECT_NE(r, nullptr) << row;
    return r ? r->checkBox() : nullptr;
}

CaptionLine* caption(const SettingsTab& tab, const char* name)
{
    return tab.findChild<CaptionLine*>(QLatin1String(name));
}

SegmentedPicker* picker(const SettingsTab& tab, const char* name)
{
    return tab.findChild<SegmentedPicker*>(QLatin1String(name));
}

} // namespace

TEST(SettingsTab, SectionsInOrder)
{
    Fixture f;
    auto tab = f.open();
    QStringList titles;
    // Only section widgets in the stack contribute titles; other items are skipped.
    for (int i = 0; i < tab->stack()->count(); ++i) {
        if (auto* s = qobject_cast<SettingsSection*>(tab->stack()->itemAt(i)->widget()))
            titles << s->titleLabel()->text();
    }
    EXPECT_EQ(titles, (QStringList{"General", "Menu Bar", "Alerts", "History", "About", "Reset"}));
}

TEST(SettingsTab, GeneralRowsDependOnTheSandbox)
{
    Fixture plain;
    // Without the sandbox the General section shows only the login and language rows.
    EXPECT_EQ(shownRows(section(*plain.open(false), "section.general")),
        (QStringList{"launchAtLogin", "rowDivider", "language", "languageCaption"}));
    Fixture sandboxed;
    EXPECT_EQ(shownRows(section(*sandboxed.open(true), "section.general")),
        (QStringList{"launchAtLogin", "rowDivider", "showSandboxHints", "rowDivider", "showFolderTab", "rowDivider",
            "language", "languageCaption"}));
}

TEST(SettingsTab, SandboxOnlyTogglesEditTheirKeys)
{
    Fixture f;
    auto tab = f.open(true);
    // The box starts checked; reading with default true proves false was actually written.
    box(*tab, "showSandboxHints")->click();
    EXPECT_FALSE(f.settings.boolValue(SettingKeys::showSandboxHints, true));
    EXPECT_TRUE(box(*tab, "showFolderTab")->isChecked());
    // An outside write to the key unchecks the bound box without any click.
    f.settings.setValue(SettingKeys::showFolderTab, false); // the Folders tab hid itself
    EXPECT_FALSE(box(*tab, "showFolderTab")->isChecked());
}

TEST(SettingsTab, LaunchAtLoginFollowsTheAutostartEntry)
{
    Fixture f;
    auto tab = f.open();
    QCheckBox* login = box(*tab, "launchAtLogin");
    EXPECT_FALSE(login->isChecked());
    login->click();
    EXPECT_TRUE(f.loginItem.isEnabled());
    EXPECT_TRUE(login->isChecked());

    // Removed from outside: the next showing reads it afresh.
    tab->hide();
    // Removed while the tab is hidden; showing it again must read the entry afresh.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(f.loginItem.entryPath())));
    tab->show();
    EXPECT_FALSE(login->isChecked());

    // A hidden entry counts as off.
    QFile hidden(QString::fromStdString(f.loginItem.entryPath()));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.write("[Desktop Entry]\nType=Application\nHidden=true\n");
    hidden.close();
    // The tab stays shown here, so the refresh is called directly.
    tab->refreshLaunchAtLogin();
    EXPECT_FALSE(login->isChecked());
}

TEST(SettingsTab, FailedLoginChangeRestoresTheBoxAndShowsTheError)
{
    Fixture f;
    // Makes the parent folder, then a plain file at the autostart path, so creating the autostart
    // folder fails.
    QDir().mkpath(QFileInfo(f.autostart).path());
    QFile blocker(f.autostart); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    auto tab = f.open();
    QCheckBox* login = box(*tab, "launchAtLogin");
    login->click();
    // The failed enable puts the box back to unchecked.
    EXPECT_FALSE(login->isChecked());
    CaptionLine* error = caption(*tab, "launchAtLoginError");
    ASSERT_FALSE(error->isHidden()); // the revert made no second request that cleared it
    EXPECT_FALSE(error->label()->text().isEmpty());
    // The error caption sits directly under the login row.
    EXPECT_EQ(shownRows(section(*tab, "section.general")).mid(0, 2), (QStringList{"launchAtLogin", "launchAtLoginError"}));

    // With the blocking file gone, the next click succeeds and hides the caption.
    ASSERT_TRUE(QFile::remove(f.autostart));
    login->click();
    EXPECT_TRUE(login->isChecked());
    EXPECT_TRUE(f.loginItem.isEnabled());
    EXPECT_TRUE(error->isHidden());
}

TEST(SettingsTab, MenuBarBoxesShowAndWriteTheirKeys)
{
    Fixture f;
    auto tab = f.open();
    // Default shown state per key; each box is found by its key.
    const struct {
        const char* key;
        bool shown;
    } defaults[] = {
        {SettingKeys::cpuInMenuBar, true}, {SettingKeys::memoryInMenuBar, true},
        {SettingKeys::diskInMenuBar, false}, {SettingKeys::networkInMenuBar, false},
        {SettingKeys::ipInMenuBar, false}, {SettingKeys::audioInMenuBar, false},
        {SettingKeys::processesInMenuBar, true},
    };
    for (const auto& d : defaults) {
        EXPECT_EQ(box(*tab, d.key)->isChecked(), d.shown) << d.key;
        box(*tab, d.key)->click();
        // Reading with the old default as fallback means only a written value can give the
        // opposite.
        EXPECT_EQ(f.settings.boolValue(d.key, d.shown), !d.shown) << d.key;
    }
    QStringList rows = shownRows(section(*tab, "section.menuBar"));
    // Seven boxes plus six dividers between them give 13 rows.
    EXPECT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.count(QStringLiteral("rowDivider")), 6);

    // The loop left the disk box checked; writing false elsewhere unchecks it.
    f.settings.setValue(SettingKeys::diskInMenuBar, false); // written elsewhere
    EXPECT_FALSE(box(*tab, SettingKeys::diskInMenuBar)->isChecked());
}

TEST(SettingsTab, SandboxLocksTopProcessesOff)
{
    Fixture plain;
    auto tab = plain.open(false);
    EXPECT_TRUE(box(*tab, SettingKeys::processesInMenuBar)->isEnabled());
    // Opening unsandboxed writes nothing for this key.
    EXPECT_FALSE(plain.settings.contains(SettingKeys::processesInMenuBar));

    Fixture sandboxed;
    sandboxed.settings.setValue(SettingKeys::processesInMenuBar, true);
    auto locked = sandboxed.open(true);
    QCheckBox* processes = box(*locked, SettingKeys::processesInMenuBar);
    EXPECT_FALSE(processes->isEnabled());
    EXPECT_FALSE(processes->isChecked());
    // The stored true is overwritten with false, not just shown unchecked; the fallback true would
    // show otherwise.
    EXPECT_FALSE(sandboxed.settings.boolValue(SettingKeys::processesInMenuBar, true));

    // Drawn disabled as a whole: its title's ink is not the enabled rows'.
    const auto ink = [&](const char* key) {
        auto* row = qobject_cast<ToggleRow*>(box(*locked, key)->parentWidget());
        const QImage image = row->titleLabel()->grab().toImage();
        const QColor background = row->titleLabel()->palette().color(QPalette::Window);
        QColor strongest = background;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.lightness() - background.lightness()) > std::abs(strongest.lightness() - background.lightness()))
                    strongest = c;
            }
        }
        return strongest;
    };
    // The locked row's ink must differ by more than 40 lightness points from an enabled row's.
    EXPECT_GT(std::abs(ink(SettingKeys::processesInMenuBar).lightness() - ink(SettingKeys::cpuInMenuBar).lightness()), 40);
}

TEST(SettingsTab, LanguageSegmentFromTheFirstEntry)
{
    struct Case {
        std::optional<QVariant> stored; // none: never written
        QStringList system;
        int segment;
    };
    // Segment 0 is EN and 1 is ES. With nothing stored the first system language decides:
    // {"es-ES","en"} gives 1. Any stored value takes over, even an empty list, which gives 0
    // despite a Spanish system. Only the first entry counts, so {"fr","es"} gives 0; "ES" in
    // capitals and the number 42 also give 0.
    const Case cases[] = {
        {std::nullopt, {"en-US"}, 0},
        {std::nullopt, {"es-ES", "en"}, 1},
        {QStringList{}, {"es-ES"}, 0},
        {QStringList{"es-419"}, {}, 1},
        {QStringLiteral("es_MX"), {}, 1}, // a single text, as the INI store hands it back
        {QStringList{"fr"}, {}, 0},
        {QStringList{"en-GB"}, {}, 0},
        {QStringList{"fr", "es"}, {}, 0},
        {QStringList{"ES"}, {}, 0},
        {42, {"es"}, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.stored)
            f.settings.setValue(SettingKeys::languages, *c.stored);
        SettingsTabServices s = f.services();
        // Replaces the fixture's system languages before the tab is built.
        s.systemLanguages = c.system;
        SettingsTab tab(s);
        EXPECT_EQ(picker(tab, "languagePicker")->currentIndex(), c.segment)
            << (c.stored ? c.stored->toString().toStdString() : "absent");
    }
}

TEST(SettingsTab, PickingALanguageStoresItAloneThenRelaunches)
{
    Fixture f;
    // Neither stored language is offered; picking must replace the whole list, not add to it.
    f.settings.setValue(SettingKeys::languages, QStringList{"fr", "de"});
    auto tab = f.open();
    SegmentedPicker* languages = picker(*tab, "languagePicker");
    EXPECT_EQ(languages->segment(0)->text(), "EN");
    EXPECT_EQ(languages->segment(1)->text(), "ES");

    languages->segment(1)->click();
    EXPECT_EQ(f.settings.stringList(SettingKeys::languages), QStringList{"es"});
    // The callback saw "es" on disk, so the choice was saved before relaunching.
    EXPECT_EQ(f.relaunches, QStringList{"es"}); // on disk before the new instance starts
    EXPECT_TRUE(caption(*tab, "languageError")->isHidden());
    // After a successful relaunch the picker is disabled.
    EXPECT_FALSE(languages->isEnabled()); // this instance is on its way out

    // A change written elsewhere moves the segment but is no choice.
    f.settings.setValue(SettingKeys::languages, QStringList{"en"});
    EXPECT_EQ(languages->currentIndex(), 0);
    // Still one relaunch: the outside write moved the segment without starting another.
    EXPECT_EQ(f.relaunches.size(), 1);
}

TEST(SettingsTab, FailedRelaunchKeepsRunningAndSaysWhy)
{
    Fixture f;
    // Relaunch now fails with this text.
    f.relaunchError = QStringLiteral("execve failed: No such file or directory");
    auto tab = f.open();
    picker(*tab, "languagePicker")->segment(1)->click();
    CaptionLine* error = caption(*tab, "languageError");
    ASSERT_FALSE(error->isHidden());
    // The caption shows the returned text unchanged; the choice stays stored and the picker stays
    // enabled.
    EXPECT_EQ(error->label()->text(), *f.relaunchError);
    EXPECT_EQ(f.settings.stringList(SettingKeys::languages), QStringList{"es"}); // applies at the next start
    EXPECT_TRUE(picker(*tab, "languagePicker")->isEnabled());
}

TEST(SettingsTab, RetentionPickerShowsOnlyOfferedValues)
{
    struct Case {
        QVariant stored;
        int segment;
    };
    // Nothing stored gives segment 1, 7 gives 0, 90 gives 2; 14 is not offered, so no segment is
    // selected (-1); the text "abc" falls back like nothing stored.
    const Case cases[] = {{QVariant(), 1}, {7, 0}, {90, 2}, {14, -1}, {QStringLiteral("abc"), 1}};
    for (const Case& c : cases) {
        Fixture f;
        if (c.stored.isValid())
            f.settings.setValue(SettingKeys::retentionDays, c.stored);
        SettingsTab tab(f.services());
        EXPECT_EQ(picker(tab, "retentionPicker")->currentIndex(), c.segment) << c.stored.toString().toStdString();
    }
    Fixture f;
    auto tab = f.open();
    picker(*tab, "retentionPicker")->segment(2)->click();
    EXPECT_EQ(f.settings.intValue(SettingKeys::retentionDays, 0), 90);
}

TEST(SettingsTab, AboutRows)
{
    EXPECT_EQ(SettingsTab::versionText("2.3", "41"), "2.3 (41)");
    // Empty version and build fall back to "1.0 (1)".
    EXPECT_EQ(SettingsTab::versionText("", ""), "1.0 (1)");
    EXPECT_FALSE(SettingsTab::systemVersionText().isEmpty());
    Fixture f;
    auto tab = f.open();
    EXPECT_EQ(tab->findChild<TextLabel*>("versionValue")->text(), "2.3 (41)");
    EXPECT_EQ(tab->findChild<TextLabel*>("systemVersionValue")->text(), "Debian GNU/Linux 12 (bookworm) (6.1.0)");
    EXPECT_EQ(shownRows(section(*tab, "section.about")), (QStringList{"versionRow", "rowDivider", "systemVersionRow"}));
}

TEST(SettingsTab, CancelledResetChangesNothing)
{
    Fixture f;
    f.settings.setValue(SettingKeys::cpuThreshold, 55.0);
    auto tab = f.open();
    // Bytes on disk before the reset button, compared byte for byte after cancelling.
    const QByteArray before = f.storeBytes();
    tab->findChild<QPushButton*>("resetButton")->click();
    ASSERT_TRUE(tab->showResetConfirm());
    tab->resetConfirmation()->findChild<QPushButton*>("cancelReset")->click();
    EXPECT_FALSE(tab->showResetConfirm());
    EXPECT_EQ(f.storeBytes(), before);
}

TEST(SettingsTab, ResetRestoresTheEighteenAndKeepsTheRest)
{
    Fixture f;
    // Enable returns nullopt on success; reset must leave the entry in place.
    ASSERT_EQ(f.loginItem.enable(), std::nullopt);
    f.settings.setValue(SettingKeys::showSandboxHints, false);
    f.settings.setValue(SettingKeys::languages, QStringList{"es"});
    f.settings.setValue(SettingKeys::diskInMenuBar, true);
    f.settings.setValue(SettingKeys::showFolderTab, false);
    auto tab = f.open();
    tab->findChild<QPushButton*>("resetButton")->click();
    tab->resetConfirmation()->findChild<QPushButton*>("confirmReset")->click();
    EXPECT_FALSE(tab->showResetConfirm());

    QStringList written;
    // Keys the settings table marks as written by reset; there must be 18.
    for (const auto& e : SettingKeys::table()) {
        if (e.resetWrites)
            written << QLatin1String(e.key);
    }
    EXPECT_EQ(written.size(), 18);
    // After reset the store holds exactly those 18 keys plus showSandboxHints and languages, which
    // keep their values; showFolderTab, set false earlier, is among the written keys and reads
    // true again.
    QStringList keys = f.settings.store().allKeys();
    keys.removeAll(QLatin1String(SettingKeys::showSandboxHints));
    keys.removeAll(QLatin1String(SettingKeys::languages));
    keys.sort();
    written.sort();
    EXPECT_EQ(keys, written);
    EXPECT_FALSE(f.settings.boolValue(SettingKeys::showSandboxHints, true));
    EXPECT_EQ(f.settings.stringList(SettingKeys::languages), QStringList{"es"});
    EXPECT_TRUE(f.settings.boolValue(SettingKeys::showFolderTab, false));
    EXPECT_TRUE(f.loginItem.isEnabled());
    EXPECT_FALSE(box(*tab, SettingKeys::diskInMenuBar)->isChecked()); // the bound box follows
}

TEST(SettingsTab, AChoiceThatCannotBeSavedStartsNoNewInstance)
{
    Fixture f;
    QTemporaryDir dir;
    // A plain file where the settings folder should be, so s.conf cannot be written.
    QFile blocker(dir.filePath(QStringLiteral("settings"))); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserSettings unsavable(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings/s.conf")), QSettings::IniFormat));
    SettingsTabServices s = f.services();
    s.settings = &unsavable;
    SettingsTab tab(s);
    tab.show();
    picker(tab, "languagePicker")->segment(1)->click();
    // The save failed, so no relaunch happened and the language error caption is shown.
    EXPECT_TRUE(f.relaunches.isEmpty());
    EXPECT_FALSE(caption(tab, "languageError")->isHidden());
}
