// Checks weapon upgrades: the price rule (the two worked tables and the rounding up to tens), the
// step and tier keys through paid upgrades up to the maximum, the jump to tier 2, the cheat steps,
// the upgrade data read from content, and a parameter missing from it or a level past its array,
// which log an error and keep the weapon's value.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/weapons/AnimationAndScaleBasedWeaponCtrl.h"
#include "game/weapons/AnimationWeaponController.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Weapons::UpgradeData;
using Weapons::WeaponUpgradeController;

// A price stays exact until its final rounding up. With k 1.5, level 3 is 100 × 1.5³ = 337.5, so
// 340; going on from the rounded 230 would give 345 and so 350. From level 4 on, the growth is no
// longer a plain factor k: with k 2, 800 is followed by 1200, not 1600.
TEST(WeaponUpgradePrice, FollowsTheTwoGrowthRulesAndRoundsUpToTens) {
    struct Case {
        float base;
        float k;
        std::array<int, 7> prices;
    };
    const Case cases[] = {
        {100.0f, 2.0f, {100, 200, 400, 800, 1200, 1600, 2400}},
        {100.0f, 1.5f, {100, 150, 230, 340, 570, 680, 850}}, // 225 → 230, 337.5 → 340
    };
    for (const Case& c : cases)
        for (int level = 0; level < 7; ++level)
            EXPECT_EQ(WeaponUpgradeController::CalculateUpgradePrice(c.base, c.k, level),
                      c.prices[static_cast<std::size_t>(level)])
                << "k " << c.k << " level " << level;
}

// A level is stored as two keys, a step from 0 to 2 and a tier from 1 to 3. The internal level is
// (tier − 1) × 3 + step: step 2 in tier 2 is 5, and step 0 in tier 3 is the maximum, 6.
// GlobalLevel in the upgrade data is the internal level plus one.
class UpgradeTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the scenario must stay first: the
    // store reference and the component both come out of it.
    Testing::GameScenario s;
    Engine::PreferencesStore& store = *s.Ctx().store;
    WeaponUpgradeController* upgrade = s.Create("CannonButton")->AddComponent<WeaponUpgradeController>();

    void SetUp() override {
        // The prefix is part of both key names, so it must match the literal keys used in SetLevel
        // and in the tests.
        upgrade->prefix = "cannon";
        upgrade->baseUpgradePrice = 100.0f;
        upgrade->upgradeGainKoef = 2.0f;
        // One icon for each internal level, 0 to 6.
        upgrade->upgradeIcons = {"i0", "i1", "i2", "i3", "i4", "i5", "i6"};
        upgrade->outlinedIcon = "outlined";
    }
    // Leaves the store with unsaved changes. A test that checks for pending changes has to call
    // Save after this, or rely on the tested call to save.
    void SetLevel(int step, int tier) {
        store.SetInt("weapon_cannon_local", step);
        store.SetInt("weapon_cannon_global", tier);
    }
};

// With neither key stored, the step reads as 0 and the tier as 1, and the price is the one for
// level 0.
TEST_F(UpgradeTest, AFreshWeaponIsAtLevelZero) {
    const UpgradeData d = upgrade->GetUpgrade(false);
    EXPECT_EQ(d.GlobalLevel, 1);
    EXPECT_EQ(d.Price, 100);
    EXPECT_EQ(d.Icon, "i0");
    EXPECT_EQ(d.OutlinedIcon, "outlined");
    EXPECT_FLOAT_EQ(d.ProgressBar, 0.0f);
    EXPECT_FALSE(d.levelUp);
    EXPECT_FALSE(d.MaxLevel);
    EXPECT_FALSE(store.HasKey("weapon_cannon_local")); // reading writes nothing
    EXPECT_EQ(upgrade->GetInternalLevel(), 0);
    // The level given is not included: 5 adds the prices of levels 0 to 4, which is 2700.
    EXPECT_EQ(upgrade->GetSumCost(5), 100 + 200 + 400 + 800 + 1200);
    EXPECT_TRUE(upgrade->IsLocked());
}

// Each row starts from the level the row before it left, so the order of the rows matters.
// Progress is 0.35 for each step; the third upgrade in a tier sets the step back to 0 and raises
// the tier. The price is that of the level just reached, so after the first upgrade it is 200.
TEST_F(UpgradeTest, PaidUpgradesStepThroughTheTiersToTheMaximum) {
    struct Expected {
        int globalLevel;
        float progress;
        bool tierChanged;
        bool max;
        int price;
    };
    const Expected steps[] = {
        {2, 0.35f, false, false, 200},  {3, 0.7f, false, false, 400},  {4, 0.0f, true, false, 800},
        {5, 0.35f, false, false, 1200}, {6, 0.7f, false, false, 1600}, {7, 0.0f, true, true, 2400},
        {7, 0.0f, false, true, 2400}, // at tier 3 a level-up changes nothing
    };
    for (const Expected& e : steps) {
        SCOPED_TRACE(e.globalLevel);
        const UpgradeData d = upgrade->GetUpgrade(true);
        // Holds in the last row too, where the level stays at 7, so this flag alone does not show
        // that the level rose.
        EXPECT_TRUE(d.levelUp);
        EXPECT_EQ(d.GlobalLevel, e.globalLevel);
        EXPECT_FLOAT_EQ(d.ProgressBar, e.progress);
        EXPECT_EQ(d.globalLevelUp, e.tierChanged);
        EXPECT_EQ(d.MaxLevel, e.max);
        EXPECT_EQ(d.Price, e.price);
        EXPECT_FALSE(store.HasPendingChanges()); // saved
    }
    EXPECT_EQ(store.GetInt("weapon_cannon_global"), 3);
    EXPECT_EQ(store.GetInt("weapon_cannon_local"), 0);
    EXPECT_TRUE(upgrade->IsMaxLevel());
    EXPECT_EQ(upgrade->GetMaxLevelSprite(), "i3");
}

// Starting above the target shows that the level is set outright, to step 0 of tier 2, and not
// raised from where it was. The returned data still carries both level-up flags, although the
// level fell from 5 to 3.
TEST_F(UpgradeTest, TheLatestUpgradeMovesAWeaponAtFiveBackToThree) {
    SetLevel(2, 2);
    ASSERT_EQ(upgrade->GetInternalLevel(), 5);
    const UpgradeData d = upgrade->GetLatestUpgrade();
    EXPECT_EQ(upgrade->GetInternalLevel(), 3);
    EXPECT_EQ(d.GlobalLevel, 4);
    EXPECT_EQ(d.Price, 800);
    EXPECT_EQ(d.Icon, "i3");
    EXPECT_TRUE(d.levelUp && d.globalLevelUp);
    EXPECT_FALSE(d.MaxLevel);
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(UpgradeTest, CheatStepsMoveOneLevelWithinZeroToSixWithoutSaving) {
    struct Case {
        int step, tier;
        bool up;
        int result, newStep, newTier;
    };
    const Case cases[] = {
        {0, 2, false, 2, 2, 1},                                               // 3 → 2: tier 1, step 2
        {0, 1, false, 0, 0, 1},                                               // stays at 0
        {2, 1, true, 3, 0, 2},  {1, 2, true, 5, 2, 2}, {0, 3, true, 6, 0, 3}, // stays at 6
    };
    for (const Case& c : cases) {
        SetLevel(c.step, c.tier);
        store.Save();
        const int result = c.up ? upgrade->IncreaseInternalLevel() : upgrade->DecreaseInternalLevel();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(store.GetInt("weapon_cannon_local"), c.newStep) << c.result;
        EXPECT_EQ(store.GetInt("weapon_cannon_global"), c.newTier) << c.result;
        EXPECT_EQ(upgrade->GetInternalLevel(), c.result);
    }
    // Saving first leaves the store with nothing pending, so the change seen afterwards can only
    // come from the cheat step. It starts at level 3, where a step down really writes new values;
    // at level 0 nothing would move.
    SetLevel(0, 2);
    store.Save();
    upgrade->DecreaseInternalLevel();
    EXPECT_TRUE(store.HasPendingChanges());
}

TEST_F(UpgradeTest, TheLevelUpTextRisesAndFades) {
    Engine::GameObject* label = s.Create("LevelUp");
    auto* text = label->AddComponent<Engine::Text>();
    upgrade->levelUpText = text;
    upgrade->levelUpTextBasePosition = {0, 20, 0};
    // Placed away from the base position, so the check after the call proves that the animation
    // moves the label there before it rises.
    label->GetTransform().SetLocalPosition({5, 5, 5});
    upgrade->LevelUpAnimation();
    EXPECT_EQ(label->GetTransform().LocalPosition(), (Engine::Vector3{0, 20, 0}));
    s.Step(24); // 0.4 s: faded in, on its way up
    EXPECT_NEAR(text->color.a, 1.0f, 1e-4f);
    EXPECT_GT(label->GetTransform().LocalPosition().y, 20.0f);
    // 64 frames in all, a little over a second: the text has faded out and stands 100 above its
    // base height of 20.
    s.Step(40);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, 120.0f, 1e-3f);
}

// Upgrade data read from content, applied to the two animation weapons.
class UpgradeDataTest : public ::testing::Test {
protected:
    // Destruction runs in reverse order: the data goes first, then the scenario, and the folder
    // last, so the folder outlives the content opened from it.
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    std::shared_ptr<Weapons::WeaponUpgradeData> data;

    // The type is registered and the file written before the content is opened and the asset
    // loaded. Keys and values pair up by position, giving "speed" three levels and "scale" two. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        Weapons::RegisterStandTypes(s.Ctx().types);
        folder.Write("data/upgrades/saw.json", R"({"type": "WeaponUpgradeData", "fields": {"Data":
            {"keys": ["speed", "scale"], "values": [{"data": [1.0, 1.25, 1.5]}, {"data": [2.0, 3.0]}]}}})");
        ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
        // With no load frames, the handle has its result right after LoadData, without stepping
        // the scenario.
        s.Ctx().assets.SetLoadFrames(0);
        auto handle =
            s.Ctx().assets.LoadData(Engine::AssetRef<Weapons::WeaponUpgradeData>("data/upgrades/saw"));
        data = handle.Result();
        ASSERT_TRUE(data) << handle.Error();
    }
};

// Levels count from 0, so 3 is the first one past the end of "speed". A level out of range, a
// negative one and an unknown name all give an empty result.
TEST_F(UpgradeDataTest, GetParameterReadsTheLevelOfTheNamedArray) {
    EXPECT_EQ(data->GetParameter("speed", 1), 1.25f);
    EXPECT_EQ(data->GetParameter("scale", 0), 2.0f);
    EXPECT_FALSE(data->GetParameter("speed", 3));
    EXPECT_FALSE(data->GetParameter("speed", -1));
    EXPECT_FALSE(data->GetParameter("radius", 0));
}

TEST_F(UpgradeDataTest, AMissingParameterOrLevelLogsAndKeepsTheValue) {
    Engine::GameObject* saw = s.Create("Saw");
    auto* animator = saw->AddComponent<Engine::Animator>();
    auto* box = saw->AddComponent<Engine::BoxCollider>();
    box->SetSize({1, 1, 1});
    auto* weapon = saw->AddComponent<Weapons::AnimationAndScaleBasedWeaponCtrl>();
    weapon->animator = animator;
    weapon->collider = box;
    weapon->upgradeData = data;

    weapon->SetupWeaponUpgrade(1);
    EXPECT_FLOAT_EQ(animator->speed, 1.25f);
    EXPECT_FLOAT_EQ(box->Size().z, 3.0f);

    // The parameters are applied independently: "speed" still moves on to 1.5, while the box keeps
    // the 3 from level 1 and does not return to its original size of 1.
    weapon->SetupWeaponUpgrade(2); // "scale" has two levels only
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_FLOAT_EQ(box->Size().z, 3.0f);
    EXPECT_TRUE(s.Ctx().log.Contains(
        "Weapon 'Saw': parameter 'scale' of its upgrade data 'saw' has 2 levels, not level 2"));

    auto* simple = s.Create("Cannon")->AddComponent<Weapons::AnimationWeaponController>();
    auto* childAnimator = s.Create("Model", &simple->GetTransform())->AddComponent<Engine::Animator>();
    simple->Awake(); // the animator is taken from the children when created; this one came later
    // Built in code, so it needs a name of its own for the log message. It has a parameter, just
    // not the "speed" this weapon asks for.
    auto radiusOnly = std::make_shared<Weapons::WeaponUpgradeData>();
    radiusOnly->SetName("cannon_upgrades");
    radiusOnly->Data["radius"] = {4.0f};
    simple->upgradeData = radiusOnly;
    childAnimator->speed = 0.75f;
    simple->SetupWeaponUpgrade(0);
    EXPECT_FLOAT_EQ(childAnimator->speed, 0.75f);
    EXPECT_TRUE(s.Ctx().log.Contains(
        "Weapon 'Cannon': its upgrade data 'cannon_upgrades' has no parameter 'speed' (level 0)"));
}

} // namespace
