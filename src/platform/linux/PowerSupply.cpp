#include "platform/PowerSupply.h"

#include "platform/linux/TextFile.h"

#include <dirent.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace Dunmorra::Platform {

using namespace Linux;

PowerSupplies::PowerSupplies(std::string root)
    : m_dir(joinPath(root, "/sys/class/power_supply/"))
{
}

namespace {

std::vector<std::string> supplyNames(const std::string& dirPath)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(dirPath.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

namespace {

// Whether the supply is the machine's own adapter: a mains adapter, or a
// USB-C port that negotiates power for the system (it has a usb_type beside
// its online state; a plain USB port for peripherals has neither). A
// peripheral's own charger (scope Device) powers that peripheral only.
std::optional<bool> adapterOnline(const std::string& base)
{
    const auto type = readAttribute(base + "type");
    if (!type)
        return std::nullopt;
    const std::string_view kind = trimmed(*type);
    const auto online = readIntegerAttribute(base + "online");
    if (kind == "USB") {
        if (!online || !readAttribute(base + "usb_type"))
            return std::nullopt;
    } else if (kind != "Mains") {
        return std::nullopt;
    }
    if (const auto scope = readAttribute(base + "scope"); scope && trimmed(*scope) == "Device")
        return std::nullopt;
    // 1 a fixed supply, 2 a programmable one (USB PD PPS).
    return online && *online >= 1;
}

} // namespace

PowerState PowerSupplies::read() const
{
    PowerState state(batteries());
    for (const auto& name : supplyNames(m_dir)) {
        if (const auto online = adapterOnline(m_dir + name + "/"))
            state.mainsOnline = state.mainsOnline.value_or(false) || *online;
    }
    return state;
}

std::vector<BatteryReading> PowerSupplies::batteries() const
{
    std::vector<BatteryReading> found;
    for (const auto& name : supplyNames(m_dir)) {
        const std::string base = m_dir + name + "/";
        const auto attr = [&](const char* key) { return readAttribute(base + key); };
        const auto type = attr("type");
        if (!type || trimmed(*type) != "Battery")
            continue;
        if (const auto scope = attr("scope"); scope && trimmed(*scope) == "Device")
            continue;
        if (const auto present = readIntegerAttribute(base + "present"); present && *present == 0)
            continue;

        const auto number = [&](const char* key) { return readIntegerAttribute(base + key); };
        BatteryReading r;
        r.name = name;
        r.status = std::string(trimmed(attr("status").value_or(std::string())));
        r.capacity = number("capacity");
        r.energyNow = number("energy_now");
        r.energyFull = number("energy_full");
        r.energyFullDesign = number("energy_full_design");
        r.chargeNow = number("charge_now");
        r.chargeFull = number("charge_full");
        r.chargeFullDesign = number("charge_full_design");
        r.powerNow = number("power_now");
        r.currentNow = number("current_now");
        r.voltageNow = number("voltage_now");
        r.voltageMinDesign = number("voltage_min_design");
        r.timeToEmptyNow = number("time_to_empty_now");
        r.timeToFullNow = number("time_to_full_now");
        r.cycleCount = number("cycle_count");
        r.temp = number("temp");
        found.push_back(std::move(r));
    }
    return found;
}

} // namespace Dunmorra::Platform
