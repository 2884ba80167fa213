#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "game/weapons/WeaponUpgradeDictionary.h"

#include <optional>
#include <string_view>

namespace Engine {
class Log;
}

namespace Weapons {

// The named parameters of one weapon per upgrade level (a data asset, one per weapon).
class WeaponUpgradeData : public Engine::DataAsset {
public:
    WeaponUpgradeDictionary Data;

    // The value at index `level` of the array stored under `name`; nothing when the name is absent
    // or the level lies outside the array.
    std::optional<float> GetParameter(std::string_view name, int level) const;
    // Writes that value into `value`. When there is none, logs an error naming the weapon, the
    // parameter and the level, leaves `value` as it is and returns false.
    bool ReadParameter(std::string_view name, int level, float& value, Engine::Log& log,
                       std::string_view weapon) const;

    static void Fields(Engine::FieldTable<WeaponUpgradeData>& t) {
        t.Field("Data", &WeaponUpgradeData::Data);
    }
};

} // namespace Weapons
