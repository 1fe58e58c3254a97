/*
 * Builds the Settings page as a stack of titled cards, where each control reads and writes a key
 * in one UserSettings store. Beside the store it holds a platform login item behind the
 * launch-at-login box, a language picker that saves the choice and asks for a relaunch, and a
 * reset button gated by a confirmation box. The constructor takes each service from
 * SettingsTabServices or falls back to its default, builds the cards in a fixed order, then syncs
 * the login box. Every later show syncs the login box again, forces the process row off in a
 * sandbox, and has the Alerts card re-read the notification status. The confirmation box is
 * tracked by a QPointer, so asking again while it is open raises it instead of adding one.
 */
#include "tabs/settings/SettingsTab.h"

#include "components/ButtonTextTint.h"
#include "components/Palette.h"
#include "components/SegmentedPicker.h"
#include "components/SystemColors.h"
#include "components/Typography.h"
#include "model/InterfaceLanguage.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "platform/DesktopNotifications.h"
#include "tabs/settings/SettingBindings.h"
#include "tabs/settings/SettingsAlertsSection.h"
#include "tabs/settings/SettingsRows.h"
#include "tabs/settings/SettingsSection.h"

#include <QCheckBox>

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVBoxLayout>

#include <cerrno>

namespace Dunmorra {

namespace {

// Identifier handed to LoginItem::forCurrentUser, used only when the caller supplies no login
// item.
constexpr char kLoginItemId[] = "halvorin";

// Sets a fixed size policy and returns the same widget, so a label can be wrapped inline where
// IconRow takes it as an argument.
QWidget* fixedSize(QWidget* w)
{
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return w;
}

} // namespace

// True when DesktopNotifications::settingsCommand finds a command for the current desktop.
bool hasNotificationSettingsTool()
{
    // The probe counts a program as present when QStandardPaths::findExecutable locates it on
    // PATH.
    return Platform::DesktopNotifications::settingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
               [](const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); })
        .has_value();
}

// The initialisers read `services` before it is moved into m_services. This holds only because the
// header declares m_settings and m_loginItem ahead of m_services. A given settings pointer is
// bound by reference, so that object must outlive the tab.
SettingsTab::SettingsTab(SettingsTabServices services, QWidget* parent)
    : TabPage(parent)
    , m_settings(services.settings ? *services.settings : UserSettings::shared())
    , m_loginItem(services.loginItem ? *services.loginItem : Platform::LoginItem::forCurrentUser(kLoginItemId))
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("tab.settings"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stack()->setSpacing(24);
    stack()->addWidget(buildGeneralSection());
    stack()->addWidget(buildMenuBarSection());
    // An empty std::function counts as false here, so the function is never called unless it is
    // set.
    m_alerts = new SettingsAlertsSection(m_settings, m_services.alerts,
        m_services.canOpenNotificationSettings && m_services.canOpenNotificationSettings());
    stack()->addWidget(m_alerts);
    stack()->addWidget(buildHistorySection());
    stack()->addWidget(buildAboutSection());
    stack()->addWidget(buildResetSection());
    // Must follow buildGeneralSection, which creates m_launchAtLogin; before that the pointer is
    // null.
    refreshLaunchAtLogin();
}

SettingsTab::~SettingsTab()
{
    // The QPointer turns null once the box has closed and deleted itself, so this deletes only a
    // box that is still open. Deleting null does nothing.
    delete m_resetConfirm;
}

// Each part falls back on its own, for example ("", "7") gives "1.0 (7)".
QString SettingsTab::versionText(const QString& shortVersion, const QString& buildNumber)
{
    const QString version = shortVersion.isEmpty() ? QStringLiteral("1.0") : shortVersion;
    const QString build = buildNumber.isEmpty() ? QStringLiteral("1") : buildNumber;
    return version + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString SettingsTab::systemVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QLatin1Char(')');
}

SettingsSection* SettingsTab::buildGeneralSection()
{
    auto* section = new SettingsSection(tr("General"));
    section->setObjectName(QStringLiteral("section.general"));

    auto* login = new ToggleRow(QStringLiteral("rectangle.topthird.inset.filled"), SystemColors::gray(), tr("Launch at login"));
    login->setObjectName(QStringLiteral("launchAtLogin"));
    m_launchAtLogin = login->checkBox();
    // QCheckBox::clicked fires on a user click but not on setChecked. Because of that,
    // refreshLaunchAtLogin and the revert in applyLaunchAtLogin never start a new enable or
    // disable.
    connect(m_launchAtLogin, &QCheckBox::clicked, this, &SettingsTab::applyLaunchAtLogin);
    section->addRow(login);
    // The caption stays hidden until a login-item change fails. Its text is set only then.
    m_launchAtLoginError = new CaptionLine(QString(), Tone::Primary);
    m_launchAtLoginError->setObjectName(QStringLiteral("launchAtLoginError"));
    m_launchAtLoginError->label()->setColor(paletteRed());
    m_launchAtLoginError->hide();
    section->addRow(m_launchAtLoginError);

    // These two toggles exist only in a sandboxed run. Outside one, no divider or row is added for
    // them.
    if (m_services.sandboxed) {
        section->addRow(makeRowDivider());
        auto* hints = new ToggleRow(QStringLiteral("lock.shield"), SystemColors::orange(), tr("Show sandbox hints"));
        hints->setObjectName(QStringLiteral("showSandboxHints"));
        bindCheckBox(hints->checkBox(), m_settings, SettingKeys::showSandboxHints, SettingKeys::showSandboxHintsDefault);
        section->addRow(hints);
        section->addRow(makeRowDivider());
        auto* folders = new ToggleRow(QStringLiteral("folder"), SystemColors::orange(), tr("Show Folders tab"));
        folders->setObjectName(QStringLiteral("showFolderTab"));
        bindCheckBox(folders->checkBox(), m_settings, SettingKeys::showFolderTab, SettingKeys::showFolderTabDefault);
        section->addRow(folders);
    }

    // The language picker's segment indices mean index 0 is "en" and index 1 is "es". The follow
    // callback and the activated handler below must keep that same mapping.
    section->addRow(makeRowDivider());
    // The segment labels are the codes themselves, the same in every language.
    m_languagePicker = new SegmentedPicker({QStringLiteral("EN"), QStringLiteral("ES")});
    m_languagePicker->setObjectName(QStringLiteral("languagePicker"));
    auto* language = new IconRow(QStringLiteral("globe"), SystemColors::indigo(), tr("Language"), m_languagePicker);
    language->setObjectName(QStringLiteral("language"));
    section->addRow(language);
    // Selects "ES" only when currentLanguage() is exactly "es"; any other code falls back to "EN".
    followSetting(m_languagePicker, m_settings, SettingKeys::languages, [this] {
        m_languagePicker->setCurrentIndex(currentLanguage() == QLatin1String("es") ? 1 : 0);
    });
    // The activated handler reports the chosen segment. Any index other than 1 stores "en".
    connect(m_languagePicker, &SegmentedPicker::activated, this, [this](int index) {
        setLanguageAndRelaunch(index == 1 ? QStringLiteral("es") : QStringLiteral("en"));
    });
    m_languageError = new CaptionLine(QString(), Tone::Primary);
    m_languageError->setObjectName(QStringLiteral("languageError"));
    m_languageError->label()->setColor(paletteRed());
    m_languageError->hide();
    section->addRow(m_languageError);
    auto* caption = new CaptionLine(tr("Changing the language restarts Halvorin."), Tone::Tertiary);
    caption->setObjectName(QStringLiteral("languageCaption"));
    section->addRow(caption);
    return section;
}

SettingsSection* SettingsTab::buildMenuBarSection()
{
    auto* section = new SettingsSection(tr("Menu Bar"));
    section->setObjectName(QStringLiteral("section.menuBar"));
    struct Row {
        QString title;
        const char* symbol;
        QColor color;
        const char* key;
        bool defaultValue;
    };
    const Row rows[] = {
        {tr("CPU usage"), "cpu", SystemColors::blue(), SettingKeys::cpuInMenuBar, SettingKeys::cpuInMenuBarDefault},
        {tr("Memory usage"), "memorychip", SystemColors::purple(), SettingKeys::memoryInMenuBar, SettingKeys::memoryInMenuBarDefault},
        {tr("Disk activity"), "internaldrive", SystemColors::orange(), SettingKeys::diskInMenuBar, SettingKeys::diskInMenuBarDefault},
        {tr("Network throughput"), "network", SystemColors::green(), SettingKeys::networkInMenuBar, SettingKeys::networkInMenuBarDefault},
        {tr("IP address"), "network", SystemColors::teal(), SettingKeys::ipInMenuBar, SettingKeys::ipInMenuBarDefault},
        {tr("Audio output"), "waveform", SystemColors::purple(), SettingKeys::audioInMenuBar, SettingKeys::audioInMenuBarDefault},
        {tr("Top processes"), "list.number", SystemColors::gray(), SettingKeys::processesInMenuBar, SettingKeys::processesInMenuBarDefault},
    };
    // Dividers go only between rows, so the seven rows get six dividers and none before the first.
    bool first = true;
    for (const Row& r : rows) {
        if (!first)
            section->addRow(makeRowDivider());
        first = false;
        // The symbol and key are narrow literals, wrapped as Latin-1 for the row's icon name and
        // object name.
        auto* row = new ToggleRow(QLatin1String(r.symbol), r.color, r.title);
        row->setObjectName(QLatin1String(r.key));
        // The object name equals the settings key, so a row can be found by its key.
        bindCheckBox(row->checkBox(), m_settings, r.key, r.defaultValue);
        section->addRow(row);
        // A sandbox hides the process table: the list cannot be offered.
        if (qstrcmp(r.key, SettingKeys::processesInMenuBar) == 0)
            row->setEnabled(!m_services.sandboxed);
    }
    return section;
}

SettingsSection* SettingsTab::buildHistorySection()
{
    auto* section = new SettingsSection(tr("History"));
    section->setObjectName(QStringLiteral("section.history"));
    auto* picker = new SegmentedPicker({tr("7 days"), tr("30 days"), tr("90 days")});
    picker->setObjectName(QStringLiteral("retentionPicker"));
    // The values {7, 30, 90} are listed in the same order as the three segment labels.
    bindIntPicker(picker, m_settings, SettingKeys::retentionDays, SettingKeys::retentionDaysDefault, {7, 30, 90});
    auto* row = new IconRow(QStringLiteral("calendar"), SystemColors::indigo(), tr("Keep data for"), picker);
    row->setObjectName(QStringLiteral("retentionDays"));
    section->addRow(row);
    section->addRow(makeRowDivider());
    auto* caption = new CaptionLine(tr("Metrics are sampled once per minute while Halvorin is running."), Tone::Tertiary);
    caption->setObjectName(QStringLiteral("historyCaption"));
    section->addRow(caption);
    return section;
}

SettingsSection* SettingsTab::buildAboutSection()
{
    auto* section = new SettingsSection(tr("About"));
    section->setObjectName(QStringLiteral("section.about"));
    auto* version = new TextLabel(versionText(m_services.shortVersion, m_services.buildNumber), Fonts::value());
    version->setObjectName(QStringLiteral("versionValue"));
    auto* versionRow = new IconRow(QStringLiteral("info.circle.fill"), SystemColors::gray(), tr("Version"), fixedSize(version));
    versionRow->setObjectName(QStringLiteral("versionRow"));
    section->addRow(versionRow);
    section->addRow(makeRowDivider());
    // An injected systemVersion wins. Empty means the live QSysInfo text.
    const QString systemVersion = m_services.systemVersion.isEmpty() ? systemVersionText() : m_services.systemVersion;
    auto* system = new TextLabel(systemVersion, Fonts::value());
    system->setObjectName(QStringLiteral("systemVersionValue"));
    auto* systemRow = new IconRow(QStringLiteral("laptopcomputer"), SystemColors::gray(), tr("Operating System"), fixedSize(system));
    systemRow->setObjectName(QStringLiteral("systemVersionRow"));
    section->addRow(systemRow);
    return section;
}

SettingsSection* SettingsTab::buildResetSection()
{
    auto* section = new SettingsSection(tr("Reset"));
    section->setObjectName(QStringLiteral("section.reset"));
    auto* button = new QPushButton(tr("Reset all settings to their defaults"));
    button->setObjectName(QStringLiteral("resetButton"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Destructive: drawn in red, never the default button of the window.
    button->setAutoDefault(false);
    // Receives the paletteRed function itself rather than a colour computed now.
    ButtonTextTint::apply(button, paletteRed);
    connect(button, &QPushButton::clicked, this, &SettingsTab::askResetConfirmation);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSettingsRowSpacing);
    row->addWidget(button);
    row->addStretch(1);
    section->addRow(holder);
    return section;
}

QString SettingsTab::currentLanguage() const
{
    // preferredLanguages gets systemLanguages to stand in for a languages key that was never
    // written.
    return languageCode(preferredLanguages(m_settings, m_services.systemLanguages));
}

void SettingsTab::setLanguageAndRelaunch(const QString& code)
{
    // storeInterfaceLanguage returns false when the code could not be stored. Nothing is
    // relaunched then and the picker stays usable.
    if (!storeInterfaceLanguage(m_settings, code)) {
        // Restarting now would come back in the old language.
        m_languageError->setText(tr("The language could not be saved."));
        m_languageError->show();
        return;
    }
    std::optional<QString> error;
    // With no relaunch service, `error` stays empty. The caption is then cleared and hidden, and
    // the picker stays enabled.
    if (m_services.relaunch)
        error = m_services.relaunch();
    // On a failed relaunch the caption shows the returned reason. Otherwise an earlier message is
    // cleared.
    m_languageError->setText(error.value_or(QString()));
    m_languageError->setVisible(error.has_value());
    // The new instance is starting and this one quits in a moment: a second
    // choice now would start yet another.
    if (m_services.relaunch && !error)
        m_languagePicker->setEnabled(false);
}

void SettingsTab::refreshLaunchAtLogin()
{
    // Blocks every signal of the box for this scope, so signals such as toggled do not fire while
    // the state is copied in.
    const QSignalBlocker blocker(m_launchAtLogin);
    m_launchAtLogin->setChecked(m_loginItem.isEnabled());
}

void SettingsTab::applyLaunchAtLogin(bool enabled)
{
    // Each call returns nullopt on success, or a LoginItemError telling which step failed.
    const std::optional<Platform::LoginItemError> error = enabled ? m_loginItem.enable() : m_loginItem.disable();
    if (!error) {
        m_launchAtLoginError->hide();
        return;
    }
    {
        // Putting the box back is not a new request.
        const QSignalBlocker blocker(m_launchAtLogin);
        // Puts back the state the box had before the click, so it matches the login item again.
        m_launchAtLogin->setChecked(!enabled);
    }
    m_launchAtLoginError->setText(loginItemErrorText(*error));
    m_launchAtLoginError->show();
}

QString SettingsTab::loginItemErrorText(const Platform::LoginItemError& error)
{
    // The system's own wording follows the environment's locale, not the
    // language chosen here: the reasons a user meets are worded here.
    QString reason;
    // Maps the errno value of the error's reason to translated text, and EACCES and EPERM read
    // alike. For example, step writeEntry with EROFS on path P gives "Cannot write P: Read-only
    // file system". Any other errno falls back to the system message.
    switch (error.reason.value()) {
    case EACCES:
    case EPERM: reason = tr("Permission denied"); break;
    case ENOTDIR: reason = tr("Not a directory"); break;
    case EISDIR: reason = tr("Is a directory"); break;
    case ENOENT: reason = tr("No such file or directory"); break;
    case EEXIST: reason = tr("File exists"); break;
    case EROFS: reason = tr("Read-only file system"); break;
    case ENOSPC: reason = tr("No space left on device"); break;
    case EDQUOT: reason = tr("Disk quota exceeded"); break;
    case EIO: reason = tr("Input/output error"); break;
    case ENAMETOOLONG: reason = tr("File name too long"); break;
    case ELOOP: reason = tr("Too many levels of symbolic links"); break;
    default: reason = QString::fromLocal8Bit(error.reason.message().c_str()); break;
    }
    const QString path = QString::fromStdString(error.path);
    switch (error.step) {
    case Platform::LoginItemError::Step::createFolder: return tr("Cannot create %1: %2").arg(path, reason);
    case Platform::LoginItemError::Step::writeEntry: return tr("Cannot write %1: %2").arg(path, reason);
    case Platform::LoginItemError::Step::removeEntry: return tr("Cannot remove %1: %2").arg(path, reason);
    }
    // Reached only if `step` holds a value outside the three enumerators; the bare reason is
    // returned then.
    return reason;
}

void SettingsTab::enforceSandboxMenuBarLimits()
{
    // In a sandbox the process toggle is disabled, so it cannot turn the value off. Each show
    // writes false here instead, including for a value that came from outside.
    if (m_services.sandboxed)
        m_settings.setValue(QLatin1String(SettingKeys::processesInMenuBar), false);
}

void SettingsTab::askResetConfirmation()
{
    // A box that is already visible is raised rather than duplicated.
    if (showResetConfirm()) {
        m_resetConfirm->raise();
        return;
    }
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("resetConfirmation"));
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(tr("Reset All Settings?"));
    box->setText(tr("Reset All Settings?"));
    box->setInformativeText(tr("Defaults: CPU alert ON at 80%, memory at warning pressure, disk at 10% free, network alerts OFF. "
                               "Menu bar shows CPU and memory. History retention: 30 days. Recorded data is not deleted."));
    QPushButton* reset = box->addButton(tr("Reset"), QMessageBox::DestructiveRole);
    reset->setObjectName(QStringLiteral("confirmReset"));
    QPushButton* cancel = box->addButton(tr("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelReset"));
    // Return and Escape both land on Cancel, so only an explicit click on Reset resets.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // The box deletes itself on close and the QPointer then reads null, so the next request builds
    // a new box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Only the Reset button resets. Cancel and any other way of closing leave the settings
    // untouched.
    connect(box, &QMessageBox::buttonClicked, this, [this, reset](QAbstractButton* clicked) {
        if (clicked == reset)
            resetToDefaults();
    });
    m_resetConfirm = box;
    // open() shows the box window-modal and returns at once; the answer arrives through
    // buttonClicked.
    box->open();
}

bool SettingsTab::showResetConfirm() const
{
    return m_resetConfirm && m_resetConfirm->isVisible();
}

QMessageBox* SettingsTab::resetConfirmation() const
{
    // Null when no box exists or the last one has closed and been deleted.
    return m_resetConfirm.data();
}

void SettingsTab::resetToDefaults()
{
    // Resets only the settings store. The login item is separate and stays as it is.
    m_settings.resetToDefaults();
}

void SettingsTab::showEvent(QShowEvent* event)
{
    // The base handler runs first. Then the state that can change while the tab is hidden is read
    // again: the login item, the sandbox limit and the notification status.
    TabPage::showEvent(event);
    refreshLaunchAtLogin();
    enforceSandboxMenuBarLimits();
    m_alerts->refreshNotificationStatus();
}

} // namespace Dunmorra
