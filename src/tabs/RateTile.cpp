/*
 * Builds a card with a title, the current rate as a large figure and a trend line beneath it. The
 * rate label and trend are handed out through rate() and trend(), and the owning page updates
 * them.
 */
#include "tabs/RateTile.h"

#include "components/Formatters.h"
#include "components/SparklineView.h"
#include "components/Symbols.h"
#include "tabs/PagePieces.h"

#include <QVBoxLayout>

namespace Dunmorra {

RateTile::RateTile(const QString& symbol, const QString& title, const char* name, const QColor& trendColor,
                   QWidget* parent)
    : Card(parent)
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 8);
    stack->addWidget(PagePieces::cardTitle(symbol, title));
    m_rate = new TextLabel(QString(), Fonts::bigFigure());
    m_rate->setObjectName(QLatin1String(name));
    // A new rate every second then repaints the figure alone instead of
    // laying the page out again.
    QStringList widest;
    // Every text widestBytesPerSecond gives is a candidate widest rate; the label's size is held
    // for all of them.
    for (const std::string& text : widestBytesPerSecond())
        widest << QString::fromStdString(text);
    m_rate->holdSizeFor(widest);
    stack->addWidget(m_rate);
    m_trend = new SparklineView(trendColor, true, SparklineView::trendName());
    // For a name of readRate the trend becomes readRateTrend.
    m_trend->setObjectName(QLatin1String(name) + QStringLiteral("Trend"));
    m_trend->setFixedHeight(32);
    stack->addWidget(m_trend);
    setContent(content);
}

} // namespace Dunmorra
