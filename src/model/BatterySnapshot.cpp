/*
 * Builds the placeholder battery snapshot and the translated text shown for a battery's condition
 * and its time remaining.
 */
#include "model/BatterySnapshot.h"

#include <QCoreApplication>

namespace Dunmorra {

const BatterySnapshot& BatterySnapshot::initial()
{
    // A function-local static, built on first call, so every caller gets a reference to the same
    // object for the program's life.
    static const BatterySnapshot snapshot{
        87, false, false, 252, 42, 98, BatteryCondition::good, 12'300, -1'500, 8'500, 8'700, 28.5,
    };
    return snapshot;
}

QString conditionLabel(BatteryCondition condition)
{
    switch (condition) {
    case BatteryCondition::good: return QCoreApplication::translate("BatteryCondition", "Good");
    case BatteryCondition::fair: return QCoreApplication::translate("BatteryCondition", "Fair");
    case BatteryCondition::poor: return QCoreApplication::translate("BatteryCondition", "Poor");
    }
    // Reached only for a value outside the three enumerators, and gives an empty string.
    return {};
}

QString BatterySnapshot::timeRemainingText() const
{
    // Above 99 % while charging counts as full even when the driver does not report full.
    if (isFullyCharged || (isCharging && percent > 99))
        return QCoreApplication::translate("BatterySnapshot", "Fully Charged");
    if (timeRemainingMinutes) {
        const std::int64_t m = *timeRemainingMinutes;
        if (m < 60)
            return QString::number(m) + QLatin1Char('m');
        // For 252 minutes: 252 / 60 gives 4 and 252 % 60 gives 12, so "4h 12m".
        return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60) + QLatin1Char('m');
    }
    // Asked only when there is no estimate.
    if (isPluggedIn && !isCharging)
        return QCoreApplication::translate("BatterySnapshot", "Not Charging");
    return QCoreApplication::translate("BatterySnapshot", "Calculating\u2026");
}

} // namespace Dunmorra
