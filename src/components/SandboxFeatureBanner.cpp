/*
 * Shows a banner for a sandboxed feature: an orange shield, a bold title, a wrapped description
 * and a flat Dismiss button below them. Whether it shows follows one boolean user setting. Dismiss
 * writes false to that setting, and each banner on the same settings object hears valueChanged for
 * the key and hides. syncVisibility runs once at construction and again on every change of that
 * key.
 */
#include "components/ButtonTextTint.h"
#include "components/SandboxFeatureBanner.h"

#include "components/Palette.h"
#include "components/Symbols.h"
#include "components/Typography.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dunmorra {

namespace {
const QString& hintsKey()
{
    // Built once and reused, so each check in the valueChanged handler compares against the same
    // string.
    static const QString key = QString::fromLatin1(SettingKeys::showSandboxHints);
    return key;
}
} // namespace

SandboxFeatureBanner::SandboxFeatureBanner(const QString& title, const QString& description, QWidget* parent)
    : SandboxFeatureBanner(title, description, UserSettings::shared(), parent)
{
}

SandboxFeatureBanner::SandboxFeatureBanner(const QString& title, const QString& description, UserSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("sandboxBanner"));

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new SymbolView(QStringLiteral("lock.shield.fill"), 24, paletteOrange(), this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleLabel = new TextLabel(title, uiFont(13, QFont::DemiBold), Tone::Primary, this);
    titleLabel->setObjectName(QStringLiteral("bannerTitle"));
    auto* descriptionLabel = new TextLabel(description, Fonts::caption(), Tone::Secondary, this);
    descriptionLabel->setObjectName(QStringLiteral("bannerDescription"));
    descriptionLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    top->addLayout(texts, 1);
    stack->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_dismiss = new QPushButton(tr("Dismiss"), this);
    m_dismiss->setObjectName(QStringLiteral("dismissButton"));
    m_dismiss->setFlat(true);
    m_dismiss->setCursor(Qt::PointingHandCursor);
    m_dismiss->setFont(Fonts::caption());
    ButtonTextTint::apply(m_dismiss, tertiaryText);
    bottom->addWidget(m_dismiss);
    stack->addLayout(bottom);

    // Dismiss only writes the setting; the hiding comes back through valueChanged below, so a
    // click and any other change of the key take the same path.
    connect(m_dismiss, &QPushButton::clicked, this, [this] { m_settings.setValue(hintsKey(), false); });
    connect(&m_settings, &UserSettings::valueChanged, this, [this](const QString& key) {
        if (key == hintsKey())
            syncVisibility();
    });
    // Applied once here so a banner made after hints were turned off starts hidden.
    syncVisibility();
}

bool SandboxFeatureBanner::hintsShown() const
{
    // The key's default applies when the setting has never been written.
    return m_settings.boolValue(hintsKey(), SettingKeys::showSandboxHintsDefault);
}

void SandboxFeatureBanner::syncVisibility()
{
    // Only undo our own hiding: showing a banner that is not yet in a layout
    // would open it as a window of its own.
    if (!hintsShown()) {
        m_hiddenByHint = true;
        hide();
    } else if (m_hiddenByHint) {
        m_hiddenByHint = false;
        show();
    }
}

} // namespace Dunmorra
