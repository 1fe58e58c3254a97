#include "tabs/PagePieces.h"

#include "components/Conversions.h"
#include "components/PageStackLayout.h"
#include "components/Palette.h"
#include "components/Symbols.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <cstdint>

namespace Dunmorra::PagePieces {

IconLabel* cardTitle(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* title = new IconLabel(symbol, text, Fonts::sectionTitle(), secondaryText(), parent);
    title->setObjectName(QStringLiteral("cardTitle"));
    return title;
}

TextLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* title = new TextLabel(text, Fonts::sectionTitle(), Tone::Primary, parent);
    title->setObjectName(QStringLiteral("sectionTitle"));
    return title;
}

QVBoxLayout* stack(QWidget* owner, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* stack(int spacing)
{
    return stack(nullptr, spacing);
}

QVBoxLayout* listStack(QWidget* owner, int spacing)
{
    auto* layout = new PageStackLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Laid out at its own height from the top, not at the owner's: a row
    // added or gone moves nothing else while the owner still has its old size.
    layout->setAlignment(Qt::AlignTop);
    // For the same reason, when the owner grows or shrinks only the strip at
    // its bottom changes: the rest is not painted again.
    if (owner)
        owner->setAttribute(Qt::WA_StaticContents);
    return layout;
}

QHBoxLayout* row(int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* edgeRow(QWidget* leading, QWidget* trailing)
{
    auto* layout = row();
    layout->addWidget(leading);
    layout->addStretch(1);
    layout->addWidget(trailing);
    return layout;
}

QString wholePercent(double percent)
{
    // The whole number first, so 37.9 reads 37 in the locale's own form.
    const std::int64_t whole = truncToInt64(percent);
    // Every bar and figure shows one of 0..100 every second: each text is
    // formatted once for the locale, then only looked up.
    static QLocale formattedFor;
    static std::array<QString, 101> texts;
    const QLocale locale;
    if (!(locale == formattedFor)) {
        formattedFor = locale;
        texts = {};
    }
    if (whole < 0 || whole > 100)
        return localePercent(static_cast<double>(whole) / 100.0, 0);
    QString& text = texts[static_cast<std::size_t>(whole)];
    if (text.isNull())
        text = localePercent(static_cast<double>(whole) / 100.0, 0);
    return text;
}

QStringList widestWholePercents()
{
    // Three digits, and the widest two-digit figure should its digits not
    // all be as wide.
    return {wholePercent(100), wholePercent(88)};
}

} // namespace Dunmorra::PagePieces
