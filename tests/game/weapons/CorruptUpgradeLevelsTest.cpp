// Checks that stored upgrade levels and unlock progress out of their range (a corrupt or hand-edited
// store: 10^9, INT_MIN, NaN, infinity) read as the nearest valid value with a warning, so the level
// arithmetic and the price stay defined: no free upgrade, no weapon that can never unlock.
#include "GameScenario.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Weapons::UpgradeData;
using Weapons::WeaponUpgradeController;

TEST(CorruptUpgradeLevels, ReadAsTheNearestLevelAndNeverGiveAFreeUpgrade) {
    constexpr int Min = std::numeric_limits<int>::min();
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        int step, tier;
        int internal; // the level read
        int price;    // of the next upgrade at k 2, base 100
    };
    for (const Case& c :
         {Case{1'000'000'000, 1'000'000'000, 6, 2400}, Case{Min, Min, 0, 100}, Case{Max, 1, 2, 400},
          Case{2, Max, 6, 2400}, Case{5, 3, 6, 2400}, Case{Min, 2, 3, 800}}) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.tier);
        Testing::GameScenario s;
        Engine::PreferencesStore& store = *s.Ctx().store;
        auto* upgrade = s.Create("CannonButton")->AddComponent<WeaponUpgradeController>();
        upgrade->prefix = "cannon";
        upgrade->baseUpgradePrice = 100.0f;
        upgrade->upgradeGainKoef = 2.0f;
        upgrade->upgradeIcons = {"i0", "i1", "i2", "i3", "i4", "i5", "i6"};
        store.SetInt("weapon_cannon_local", c.step);
        store.SetInt("weapon_cannon_global", c.tier);
        EXPECT_EQ(upgrade->GetInternalLevel(), c.internal);
        const UpgradeData d = upgrade->GetUpgrade(true);
        EXPECT_GE(d.GlobalLevel, 1);
        EXPECT_LE(d.GlobalLevel, 7);
        EXPECT_GT(d.Price, 0);
        EXPECT_EQ(upgrade->CalculateUpgradePrice(c.internal), c.price);
        EXPECT_GE(store.GetInt("weapon_cannon_local"), 0);
        EXPECT_LE(store.GetInt("weapon_cannon_local"), 2);
        EXPECT_GE(store.GetInt("weapon_cannon_global"), 1);
        EXPECT_LE(store.GetInt("weapon_cannon_global"), 3);
        EXPECT_TRUE(s.Ctx().log.Contains("preferences: 'weapon_cannon_"));
    }
}

TEST(CorruptUnlockProgress, ReadsInsideZeroToOneAndNonFiniteAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float read;
        bool unlocked;
    };
    for (const Case& c : {Case{2.0f, 1.0f, true}, Case{-1.0f, 0.0f, false}, Case{nan, 0.0f, false},
                          Case{inf, 0.0f, false}, Case{-inf, 0.0f, false}}) {
        SCOPED_TRACE(c.stored);
        Testing::GameScenario s;
        Engine::PreferencesStore& store = *s.Ctx().store;
        store.SetFloat("weapon_cannon", c.stored);
        EXPECT_EQ(Weapons::WeaponKeys(store).IsUnlocked("cannon"), c.unlocked);
        EXPECT_EQ(store.GetFloat("weapon_cannon"), c.read);
        EXPECT_TRUE(s.Ctx().log.Contains("preferences: 'weapon_cannon' holds"));
        // The victory flow's steps then reach 1 exactly and unlock it.
        Weapons::WeaponSettings cannon;
        cannon.prefix = "cannon";
        cannon.unlockStep = 0.5f;
        cannon.IncreaseWeaponUnlockProgress(store);
        cannon.IncreaseWeaponUnlockProgress(store);
        EXPECT_TRUE(Weapons::WeaponKeys(store).IsUnlocked("cannon"));
    }
}

} // namespace
