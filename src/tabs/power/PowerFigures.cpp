/*
 * Stateless helpers that turn a BatterySnapshot into the Power tab's icon names, colours and
 * status words, format electrical readings with their units, and turn the battery history into a
 * series of charge fractions.
 */
#include "tabs/power/PowerFigures.h"

#include "components/Palette.h"
#include "platform/NumberText.h"

#include <QCoreApplication>

#include <cmath>

namespace Dunmorra::PowerFigures {

QString batteryIconName(const BatterySnapshot& b)
{
    // Charging wins over the level; otherwise 80 % picks the full icon, 60 % the three-quarter
    // one, 30 % the half one, and anything under 25 % the quarter one.
    if (b.isCharging)
        return QStringLiteral("battery.100percent.bolt");
    if (b.percent >= 75)
        return QStringLiteral("battery.100percent");
    if (b.percent >= 50)
        return QStringLiteral("battery.75percent");
    if (b.percent >= 25)
        return QStringLiteral("battery.50percent");
    return QStringLiteral("battery.25percent");
}

QColor percentColor(const BatterySnapshot& b)
{
    // Red only when discharging below 20 %, so a battery charging at 5 % is still green.
    return !b.isCharging && b.percent < 20 ? paletteRed() : paletteGreen();
}

QString statusDetail(const BatterySnapshot& b)
{
    if (b.isFullyCharged)
        return QCoreApplication::translate("Dunmorra::PowerFigures", "Fully charged");
    return b.timeRemainingText();
}

// Any external power is green; on battery 20 % and up is the primary colour and 19 % or less is
// red, the same cutoff as percentColor.
QColor statusColor(const BatterySnapshot& b)
{
    if (b.isCharging || b.isFullyCharged || b.isPluggedIn)
        return paletteGreen();
    return b.percent > 19 ? palettePrimary() : paletteRed();
}

QString powerStatusText(const BatterySnapshot& b)
{
    // Fully charged is tested before charging, so a full battery never reads "Charging".
    if (b.isFullyCharged)
        return QCoreApplication::translate("Dunmorra::PowerFigures", "Fully Charged");
    if (b.isCharging)
        return QCoreApplication::translate("Dunmorra::PowerFigures", "Charging");
    if (b.isPluggedIn)
        return QCoreApplication::translate("Dunmorra::PowerFigures", "Plugged In");
    return QCoreApplication::translate("Dunmorra::PowerFigures", "On Battery");
}

double powerWatts(const BatterySnapshot& b)
{
    // No voltage reading, or zero current, gives 0 W.
    if (b.voltageMV < 1 || b.amperageMa == 0)
        return 0;
    // mV × mA / 1,000,000 gives watts, so 12,000 mV at -1,500 mA gives 18 W; fabs drops the
    // current's sign.
    return std::fabs(static_cast<double>(b.voltageMV) * static_cast<double>(b.amperageMa)) / 1'000'000.0;
}

QString voltageText(std::int64_t millivolts)
{
    // Millivolts become volts with two decimals, so 12,345 mV is shown in volts to two places.
    return fixedPointText(static_cast<double>(millivolts) / 1000.0, 2) + QStringLiteral(" V");
}

QString currentText(std::int64_t milliamperes)
{
    // Through unsigned, so the magnitude of the most negative reading is defined.
    const auto magnitude = milliamperes < 0 ? 0ULL - static_cast<unsigned long long>(milliamperes)
                                            : static_cast<unsigned long long>(milliamperes);
    // Only the magnitude is shown, so -1,500 reads "1500 mA".
    return QString::number(magnitude) + QStringLiteral(" mA");
}

QString wattsText(double watts)
{
    return fixedPointText(watts, 1) + QStringLiteral(" W");
}

QString temperatureText(double celsius)
{
    return fixedPointText(celsius, 1) + QStringLiteral(" \u00B0C");
}

QString capacityText(std::int64_t mah)
{
    return QString::number(mah) + QStringLiteral(" mAh");
}

std::vector<double> chargeSeries(const HistoryRing<BatterySnapshot>& history)
{
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(history.size()));
    // Each sample's percent becomes a fraction from 0 to 1, so 85 becomes 0.85, in the order
    // forEachOrdered visits them.
    history.forEachOrdered([&](const Sample<BatterySnapshot>& s) { out.push_back(static_cast<double>(s.value.percent) / 100.0); });
    return out;
}

} // namespace Dunmorra::PowerFigures
