#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "game/weapons/UpgradeData.h"

#include <string>
#include <vector>

namespace Engine {
class PreferencesStore;
}

namespace Weapons {

// The upgrade level of one weapon (on its button in the weapon bar), kept in the preferences store
// as a step within a tier, "weapon_" + N + "_local" (0..2, default 0), and the tier,
// "weapon_" + N + "_global" (1..3, default 1). Internal level = step + 3 × tier − 3, so 0..6; the
// maximum is tier 3 step 0 (internal level 6); the player sees internal level + 1.
//
// GetUpgrade and GetLatestUpgrade save the store after writing; the cheat panel's Increase and
// DecreaseInternalLevel write without a save.
class WeaponUpgradeController : public Engine::Component {
public:
    static constexpr int MaxTier = 3;
    static constexpr int StepsPerTier = 3;
    // The share of the progress bar one step fills.
    static constexpr float ProgressPerStep = 0.35f;

    // Icon per internal level (index 3 doubles as the maximum-level icon); sprite asset ids.
    std::vector<std::string> upgradeIcons;
    // Copied from the weapon's WeaponSettings by the weapon button.
    float baseUpgradePrice = 0.0f;
    float upgradeGainKoef = 0.0f;
    // The weapon name N.
    std::string prefix;
    Engine::Handle<Engine::Text> levelUpText;
    Engine::Vector3 levelUpTextBasePosition;
    std::string outlinedIcon;

    static std::string LocalKey(const std::string& name) { return "weapon_" + name + "_local"; }
    static std::string GlobalKey(const std::string& name) { return "weapon_" + name + "_global"; }
    // The stored step (0..2; only 0 at tier 3) and tier (1..3) of weapon N. A stored value out of its range
    // (a corrupt store: 10^9, INT_MIN) reads as the nearest bound, with a warning, so the level arithmetic
    // and the price stay defined.
    static int StoredStep(Engine::PreferencesStore& store, const std::string& name);
    static int StoredTier(Engine::PreferencesStore& store, const std::string& name);
    // The price of the upgrade from internal level L: k^L × base up to level 3, k^3 × base +
    // k^(L−2) × base from level 4, lifted to the next multiple of 10.
    static int CalculateUpgradePrice(float base, float k, int level);
    int CalculateUpgradePrice(int level) const {
        return CalculateUpgradePrice(baseUpgradePrice, upgradeGainKoef, level);
    }

    // Reads step and tier from the store.
    void Setup();
    // Unlock progress "weapon_" + N below 1.
    bool IsLocked() const;
    bool IsAfterLocked() const;
    bool IsMaxLevel() const;
    // The upgrade state, raising the level by one step first when asked (nothing changes at tier 3).
    UpgradeData GetUpgrade(bool levelUp);
    // Puts the weapon at tier 2 step 0 (internal level 3) and returns that state.
    UpgradeData GetLatestUpgrade();
    int GetInternalLevel() const;
    // One level up (at most to 6) or down (at least to 0) without payment; returns the new level.
    int IncreaseInternalLevel();
    int DecreaseInternalLevel();
    // The sum of the prices of levels 0 to maxLevel − 1.
    int GetSumCost(int maxLevel) const;
    std::string GetMaxLevelSprite() const { return Icon(3); }
    std::string GetUpgradeLevelSprite(int level) const { return Icon(level); }
    // The floating "level up" text: rises 100 over 1 s, fading in over 0.25 s and out over the last
    // 0.25 s.
    void LevelUpAnimation();

    int LocalLevel() const { return _localLevel; }
    int GlobalLevel() const { return _globalLevel; }

    static void Fields(Engine::FieldTable<WeaponUpgradeController>& t) {
        t.Field("upgradeIcons", &WeaponUpgradeController::upgradeIcons)
            .Field("prefix", &WeaponUpgradeController::prefix)
            .Field("levelUpText", &WeaponUpgradeController::levelUpText)
            .Field("levelUpTextBasePosition", &WeaponUpgradeController::levelUpTextBasePosition)
            .Field("outlinedIcon", &WeaponUpgradeController::outlinedIcon)
            .Method("Setup", &WeaponUpgradeController::Setup)
            .Method("LevelUpAnimation", &WeaponUpgradeController::LevelUpAnimation);
    }

private:
    // The icon of that index, or "" (with an error) when the list has none.
    std::string Icon(int index) const;
    void Store(int step, int tier);

    int _localLevel = 0;
    int _globalLevel = 1;
};

} // namespace Weapons
