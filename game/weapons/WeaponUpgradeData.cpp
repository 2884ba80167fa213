/*
 * Looks up a weapon parameter by name and upgrade level, with a quiet form and a logging form
 * built on it. A failed read leaves the caller's value alone, so a default set beforehand
 * survives.
 */
#include "game/weapons/WeaponUpgradeData.h"

#include "engine/log/Log.h"

#include <string>

namespace Weapons {

std::optional<float> WeaponUpgradeData::GetParameter(std::string_view name, int level) const {
    auto it = Data.find(std::string(name));
    // An array of six values answers for levels 0 to 5; level 6 gives nothing rather than the last
    // value.
    if (it == Data.end() || level < 0 || static_cast<std::size_t>(level) >= it->second.size())
        return std::nullopt;
    return it->second[static_cast<std::size_t>(level)];
}

bool WeaponUpgradeData::ReadParameter(std::string_view name, int level, float& value, Engine::Log& log,
                                      std::string_view weapon) const {
    if (std::optional<float> found = GetParameter(name, level)) {
        value = *found;
        return true;
    }
    // The second lookup runs only after a failure, to tell a missing name from an array that is
    // too short.
    auto it = Data.find(std::string(name));
    if (it == Data.end()) {
        log.Error(
            "Weapon '{0}': its upgrade data '{1}' has no parameter '{2}' (level {3}); the value stays {4}",
            weapon, Name(), name, level, value);
    } else {
        log.Error("Weapon '{0}': parameter '{1}' of its upgrade data '{2}' has {3} levels, not level {4}; "
                  "the value "
                  "stays {5}",
                  weapon, name, Name(), it->second.size(), level, value);
    }
    return false;
}

} // namespace Weapons
