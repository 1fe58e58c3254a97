/*
 * Checks the settings tab's Spanish translation by building the same tab twice, once plain and
 * once with a Spanish translator and locale installed, then comparing the sets of visible texts. A
 * second test checks that login-item error text is built from translatable parts: a step phrase,
 * the path unchanged, and a reason chosen from the error code. Each test installs the translator
 * application-wide and removes it before finishing, so other tests in the process see English
 * again.
 */
#include "history/AlertsMonitor.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "platform/NotificationService.h"
#include "tabs/settings/SettingsTab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>

#include <cerrno>

#include <gtest/gtest.h>

using namespace Dunmorra;

namespace {

// Notification service that does nothing, so an alerts monitor can be built without touching the
// platform.
class SilentNotifications : public Platform::NotificationService {
public:
    void notify(const QString&, const QString&, const QString&) override {}
    void checkAvailability(std::function<void(bool)>) override {}
    void openSettings() override {}
};

// Every text the tab can show, hidden rows and the reset confirmation included.
QSet<QString> allTexts()
{
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    // The network-alerts flag, authorized status, sandboxed flag and notification-settings
    // callback below give the conditions under which the tab's optional rows are built, so their
    // texts are collected too.
    settings.setValue(SettingKeys::networkAlerts, true);
    AlertsMonitor monitor(std::make_unique<SilentNotifications>(), &settings);
    monitor.setAuthorizationStatus(AlertsMonitor::AuthorizationStatus::authorized);
    SettingsTabServices services;
    services.settings = &settings;
    services.alerts = &monitor;
    services.sandboxed = true;
    services.canOpenNotificationSettings = [] { return true; };
    services.loginItem = Platform::LoginItem(dir.filePath(QStringLiteral("autostart")).toStdString(), "halvorin", "/x");
    SettingsTab tab(services);
    tab.show();
    // Opens the reset confirmation so its buttons and title join the collected texts.
    tab.askResetConfirmation();

    QSet<QString> texts;
    // findChildren searches recursively by default, so nested rows are covered; combo boxes
    // contribute every item, not just the current one.
    const auto collect = [&texts](const QWidget* root) {
        for (const QLabel* label : root->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : root->findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QComboBox* box : root->findChildren<QComboBox*>()) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
    };
    collect(&tab);
    collect(tab.resetConfirmation());
    texts << tab.resetConfirmation()->windowTitle();
    // Widgets with no text would add one empty entry to both sets and count as untranslated.
    texts.remove(QString());
    return texts;
}

} // namespace

TEST(SettingsTabLanguage, SpanishShowsNoEnglishText)
{
    // Baseline set with no translator installed.
    const QSet<QString> english = allTexts();
    QTranslator spanish;
    ASSERT_TRUE(spanish.load(QStringLiteral(HALVORIN_QM_DIR "/halvorin_es.qm")));
    // A Spanish user's locale too: percents take the locale's form.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    QCoreApplication::installTranslator(&spanish);
    const QSet<QString> shown = allTexts();
    // Translator and locale are undone right after building, before any expectation, so a failure
    // below cannot leave Spanish active for later tests.
    QCoreApplication::removeTranslator(&spanish);
    QLocale::setDefault(before);

    EXPECT_TRUE(shown.contains(QStringLiteral("Idioma")));
    // The language codes, data values, and words spelt the same in both languages.
    const QSet<QString> same{"EN", "ES", "General", "1 GB", "2 GB", "5 GB", "10 GB", "20 GB", "50 GB",
        SettingsTab::versionText(HALVORIN_VERSION, HALVORIN_BUILD_NUMBER), SettingsTab::systemVersionText()};
    // The intersection keeps texts shown identically in both runs, and subtracting same drops
    // those legitimately equal: "General" is in both sets but removed by same, while an unchanged
    // "Reset" would remain and fail.
    QStringList untranslated = ((shown & english) - same).values();
    untranslated.sort();
    // Sorted and joined so the failure message lists the offending texts in a stable order.
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" | ")).toStdString();
}

// A failed login-item change reads in the interface's language, not in the
// system's: the step, the path as it is, and the reason.
TEST(SettingsTabLanguage, LoginItemErrorsReadInTheInterfacesLanguage)
{
    using Step = Platform::LoginItemError::Step;
    // Builds the error for a fixed path and a POSIX errno, so the reason comes from the code
    // rather than the system's message.
    const auto text = [](Step step, int code) {
        return SettingsTab::loginItemErrorText({step, "/home/a/.config/autostart", std::error_code(code, std::generic_category())});
    };
    EXPECT_EQ(text(Step::createFolder, ENOTDIR), QStringLiteral("Cannot create /home/a/.config/autostart: Not a directory"));
    QTranslator spanish;
    ASSERT_TRUE(spanish.load(QStringLiteral(HALVORIN_QM_DIR "/halvorin_es.qm")));
    QCoreApplication::installTranslator(&spanish);
    struct Case {
        Step step;
        int code;
        const char* expected;
    };
    // Each case pairs a step with an errno; the expected text translates both the verb for the
    // step and the reason, and keeps the path as given.
    const Case cases[] = {
        {Step::createFolder, ENOTDIR, "No se puede crear /home/a/.config/autostart: no es un directorio"},
        {Step::writeEntry, EACCES, "No se puede escribir /home/a/.config/autostart: permiso denegado"},
        {Step::removeEntry, EROFS, "No se puede eliminar /home/a/.config/autostart: sistema de archivos de solo lectura"},
        {Step::writeEntry, ENOSPC, "No se puede escribir /home/a/.config/autostart: no queda espacio en el dispositivo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.step, c.code), QString::fromUtf8(c.expected));
    QCoreApplication::removeTranslator(&spanish);
}
