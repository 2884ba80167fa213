// Checks the super discount: which weapon it offers and from which level (the knife never, a weapon
// whose discount is spent, whose button is at internal level 2 or more, or that has no bar button
// never), the one key "discountWindow-" + the weapon's display name, and the ad's result: watched,
// the weapon goes to the discount's upgrade; either way the discount is spent and saved; a second press
// changes nothing. Winning with the discount pending spends it too.
#include "PopupFixture.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/shop/SuperDiscountWindow.h"
#include "game/weapons/WeaponUpgradeController.h"

#include <gtest/gtest.h>

namespace {

using UI::SuperDiscountWindow;

// The cannon unlocked (bought in the shop at level index 3), with a bar button at `tier`, `step`.
struct DiscountLevel : PopupTest::PopupLevel {
    UI::WeaponButton* cannon = nullptr;

    DiscountLevel(int levelIndex, int tier, int step, bool withButton = true,
                  Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk())
        : PopupLevel(levelIndex, sdk) {
        Engine::PreferencesStore& store = *s.Ctx().store;
        for (auto& w : progression->weaponsOriginal) {
            w->nameInUI = w->prefix == "knife" ? "KNIFE" : "CANNON";
            w->starsCount = 3;
            w->baseUpgradePrice = 40;
            w->upgradeGainKoef = 1.5f;
            for (int i = 1; i <= 7; ++i)
                w->weaponIcons.push_back(w->prefix + "_" + std::to_string(i));
        }
        store.SetFloat("weapon_cannon", 1.0f);
        store.SetInt("weapon_cannon_global", tier);
        store.SetInt("weapon_cannon_local", step);
        progression->MarkWeaponAsUnlockedBySlots("cannon", 3);
        progression->LoadProgression();
        if (withButton) {
            Engine::GameObject* root = s.Create("CannonButton");
            auto* upgrades = root->AddComponent<Weapons::WeaponUpgradeController>();
            cannon = root->AddComponent<UI::WeaponButton>();
            cannon->weaponUpgradeController = upgrades;
            for (const auto& w : progression->weapons)
                if (w->prefix == "cannon") cannon->Setup(w);
        }
    }
    SuperDiscountWindow* Window() {
        auto* w = AddPopup<SuperDiscountWindow>("Discount");
        if (cannon) w->buttons.emplace_back(cannon);
        w->progression = progression;
        return w;
    }
    int Internal() { return cannon->weaponUpgradeController->GetInternalLevel(); }
};

struct DiscountCase {
    const char* what;
    int levelIndex, tier, step;
    bool withButton;
    bool spent;
    bool shown;
};

class DiscountLevels : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(DiscountLevels, OffersTheFirstWeaponAfterTheKnifeFromTheLevelAfterItsUnlock) {
    const DiscountCase& c = GetParam();
    DiscountLevel f(c.levelIndex, c.tier, c.step, c.withButton);
    if (c.spent) f.s.Ctx().store->SetInt("discountWindow-CANNON", 1);
    SuperDiscountWindow* w = f.Window();
    EXPECT_EQ(w->WillBeShown(), c.shown) << c.what;
    if (c.shown) EXPECT_EQ(w->SelectedWeapon(), "cannon");
}

INSTANTIATE_TEST_SUITE_P(
    Popups, DiscountLevels,
    ::testing::Values(DiscountCase{"the level after the unlock", 4, 1, 0, true, false, true},
                      DiscountCase{"the unlock level itself", 3, 1, 0, true, false, false},
                      DiscountCase{"internal level 1 still qualifies", 6, 1, 1, true, false, true},
                      DiscountCase{"internal level 2 does not", 6, 1, 2, true, false, false},
                      DiscountCase{"a spent discount", 6, 1, 0, true, true, false},
                      DiscountCase{"no bar button for the weapon", 6, 1, 0, false, false, false}));

TEST(SuperDiscount, TheKnifeAloneIsNeverOffered) {
    PopupTest::PopupLevel f(10); // the cannon is still locked
    auto* w = f.AddPopup<SuperDiscountWindow>("Discount");
    w->progression = f.progression;
    EXPECT_FALSE(w->WillBeShown());
}

TEST(SuperDiscount, AWatchedAdMaxesTheWeaponOnceAndSpendsTheDiscount) {
    DiscountLevel f(4, 1, 0);
    SuperDiscountWindow* w = f.Window();
    ASSERT_TRUE(w->WillBeShown());
    w->Show();
    f.s.Step(3);
    f.PressRewarded(2);
    // The weapon's last upgrade of the discount: tier 2, step 0.
    EXPECT_EQ(f.Internal(), 3);
    EXPECT_TRUE(w->IsHidden());
    EXPECT_EQ(f.s.Ctx().store->GetInt("discountWindow-CANNON", 0), 1);
    EXPECT_FALSE(f.s.Ctx().store->HasPendingChanges()) << "saved";
    EXPECT_EQ(f.Money(), 0);
}

TEST(SuperDiscount, AnAdNotWatchedGivesNothingButSpendsTheDiscount) {
    Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
    sdk.rewarded = Platform::AdBehaviour::Skip;
    DiscountLevel f(4, 1, 0, true, sdk);
    SuperDiscountWindow* w = f.Window();
    ASSERT_TRUE(w->WillBeShown());
    w->Show();
    f.s.Step(3);
    f.PressRewarded();
    EXPECT_EQ(f.Internal(), 0);
    EXPECT_EQ(f.s.Ctx().store->GetInt("discountWindow-CANNON", 0), 1);
    EXPECT_FALSE(f.AddPopup<SuperDiscountWindow>("Again")->WillBeShown());
}

TEST(SuperDiscount, WinningWithTheDiscountPendingSpendsIt) {
    DiscountLevel f(4, 1, 0);
    ASSERT_TRUE(f.Window()->WillBeShown());
    f.roster->OnWin.Invoke();
    EXPECT_EQ(f.s.Ctx().store->GetInt("discountWindow-CANNON", 0), 1);
}

} // namespace
