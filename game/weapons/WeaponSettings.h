#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"

#include <string>
#include <vector>

namespace Engine {
class PreferencesStore;
}

namespace Weapons {

// One weapon of the catalogue: its name (`prefix`, the weapon's identity in saved keys, stands,
// buttons and offers), its unlock schedule, its pictures and its upgrade prices. Pictures are sprite
// asset ids, as an Image takes them. The unlock progress lives in the preferences store, not here.
class WeaponSettings : public Engine::DataAsset {
public:
    std::string prefix;
    std::string nameInUI;
    // Unlock progress gained per won level: 1 / (unlockLevel − startLevel) as the editor sets it, or
    // 0 for a weapon that never unlocks by winning (the starting weapon).
    float unlockStep = 0.0f;
    int startLevel = 0;
    int unlockLevel = 0;
    std::string lockedIcon;
    std::vector<std::string> weaponIcons;
    std::string victoryFinalImage;
    std::string victoryOutlineImage;
    std::string victoryFillBackgroundImage;
    std::string victoryFillImage;
    float upgradeGainKoef = 0.0f;
    float baseUpgradePrice = 0.0f;
    int starsCount = 4;

    // The stored progress, 0 when absent.
    float WeaponUnlockProgress(Engine::PreferencesStore& store) const;
    // Store and return clamp(progress ± unlockStep, 0, 1). Written without an explicit save: the
    // victory flow that calls them saves with its level change right after.
    float IncreaseWeaponUnlockProgress(Engine::PreferencesStore& store) const;
    float DecreaseWeaponUnlockProgress(Engine::PreferencesStore& store) const;

    static void Fields(Engine::FieldTable<WeaponSettings>& t) {
        t.Field("prefix", &WeaponSettings::prefix)
            .Field("nameInUI", &WeaponSettings::nameInUI)
            .Field("unlockStep", &WeaponSettings::unlockStep)
            .Field("startLevel", &WeaponSettings::startLevel)
            .Field("unlockLevel", &WeaponSettings::unlockLevel)
            .Field("lockedIcon", &WeaponSettings::lockedIcon)
            .Field("weaponIcons", &WeaponSettings::weaponIcons)
            .Field("victoryFinalImage", &WeaponSettings::victoryFinalImage)
            .Field("victoryOutlineImage", &WeaponSettings::victoryOutlineImage)
            .Field("victoryFillBackgroundImage", &WeaponSettings::victoryFillBackgroundImage)
            .Field("victoryFillImage", &WeaponSettings::victoryFillImage)
            .Field("upgradeGainKoef", &WeaponSettings::upgradeGainKoef)
            .Field("baseUpgradePrice", &WeaponSettings::baseUpgradePrice)
            .Field("starsCount", &WeaponSettings::starsCount)
            .Check(&WeaponSettings::CheckSettings);
    }
    // A name, 2 to 4 stars, and an unlock step that is 0 or the editor's 1 / (unlockLevel − startLevel).
    static void CheckSettings(const WeaponSettings& settings, Engine::ContentReader& reader);

private:
    float StoreProgress(Engine::PreferencesStore& store, float progress) const;
};

} // namespace Weapons
