#pragma once

#include "model/CPUSnapshot.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"

#include <QLatin1String>
#include <QString>

namespace Dunmorra::Test {

inline CPUSnapshot::ProcessInfo process(int id, const char* name, double percent)
{
    CPUSnapshot::ProcessInfo p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.cpuPercent = percent;
    return p;
}

// The popup's rows changed between two openings, as a user ticks them in
// Settings: four more rows, back again, the processes off, everything on.
struct PopoverRowStep {
    const char* what;
    bool extraRows;
    bool processes;

    void applyTo(UserSettings& settings) const
    {
        for (const char* key : {SettingKeys::diskInMenuBar, SettingKeys::networkInMenuBar, SettingKeys::ipInMenuBar,
                                SettingKeys::audioInMenuBar})
            settings.setValue(QLatin1String(key), extraRows);
        settings.setValue(QLatin1String(SettingKeys::processesInMenuBar), processes);
    }
};

inline constexpr PopoverRowStep kPopoverRowSteps[] = {{"defaults", false, true},
                                                      {"four more rows", true, true},
                                                      {"rows off again", false, true},
                                                      {"no processes", false, false},
                                                      {"every row", true, true}};

} // namespace Dunmorra::Test
