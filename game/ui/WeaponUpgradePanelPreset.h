#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {

// What the upgrade panel shows for one weapon: an icon per level and the two parameters of its
// upgrade table that its cards show (the name on screen and the key in the table).
class WeaponUpgradePanelPreset : public Engine::DataAsset {
public:
    std::vector<std::string> upgradeIcons;
    std::shared_ptr<Weapons::WeaponUpgradeData> WeaponUpgradeData;
    std::string firstParameterName;
    std::string firstParameterInnerName;
    std::string secondParameterName;
    std::string secondParameterInnerName;

    static void Fields(Engine::FieldTable<WeaponUpgradePanelPreset>& t) {
        t.Field("upgradeIcons", &WeaponUpgradePanelPreset::upgradeIcons)
            .Field("WeaponUpgradeData", &WeaponUpgradePanelPreset::WeaponUpgradeData)
            .Field("firstParameterName", &WeaponUpgradePanelPreset::firstParameterName)
            .Field("firstParameterInnerName", &WeaponUpgradePanelPreset::firstParameterInnerName)
            .Field("secondParameterName", &WeaponUpgradePanelPreset::secondParameterName)
            .Field("secondParameterInnerName", &WeaponUpgradePanelPreset::secondParameterInnerName);
    }
};

} // namespace UI
