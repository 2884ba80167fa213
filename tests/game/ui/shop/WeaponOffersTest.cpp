// Checks the weapon offers against a weapon bar built in code: the new-weapon offer picks among the
// hard-locked weapons (and leaves itself alone when there are none) and, once bought, unlocks its
// weapon and sets up the button of the rebuilt bar; the upgrade offer picks only weapons below their
// maximum level and upgrades without money.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "game/common/GameTypes.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/shop/NewWeaponOffer.h"
#include "game/ui/shop/UpgradeWeaponOffer.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using UI::MiniShop::NewWeaponOffer;
using UI::MiniShop::PaymentPath;
using UI::MiniShop::UpgradeWeaponOffer;

constexpr const char* ButtonTemplate = R"({
  "name": "WeaponButton",
  "components": [{"type": "RectTransform"}],
  "children": [{"name": "Card", "components": [
    {"type": "WeaponUpgradeController"},
    {"type": "WeaponButton", "fields": {"weaponUpgradeController": "WeaponButton/Card"}}]}]
})";

// A bar of the named weapons, those in `unlocked` unlocked (the knife always).
struct Bar {
    Testing::GameScenario s;
    Testing::ContentFolder folder;
    Weapons::WeaponsProgression* progression = nullptr;
    UI::UIController* hud = nullptr;

    Bar(const std::vector<std::string>& names, const std::vector<std::string>& unlocked,
        std::uint64_t seed = 1)
        : s(seed) {
        Engine::Context& ctx = s.Ctx();
        Base::RegisterGameTypes(ctx.types);
        folder.Write("templates/button.json", ButtonTemplate);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
        for (const std::string& name : names) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = name;
            w->starsCount = 3;
            w->weaponIcons.assign(7, "icons/weapons/" + name);
            w->lockedIcon = "icons/weapons/" + name + "_locked";
            progression->weaponsOriginal.push_back(w);
        }
        ctx.store->SetFloat("weapon_knife", 1.0f);
        for (const std::string& name : unlocked)
            ctx.store->SetFloat("weapon_" + name, 1.0f);
        progression->LoadProgression();
        Engine::GameObject* canvas = s.Create("Canvas");
        canvas->SetActive(false);
        hud = canvas->AddComponent<UI::UIController>();
        hud->WeaponButtonTemplate = ctx.content.LoadTemplate("templates/button").value;
        for (int i = 0; i < 3; ++i)
            hud->scrollPages.emplace_back(
                &s.Create("Page" + std::to_string(i), &canvas->GetTransform())->GetTransform());
        canvas->SetActive(true);
    }
};

TEST(NewWeaponOffer, PicksAmongTheHardLockedWeaponsAndWithNoneStaysAsItWas) {
    // Locked: w1 (the next to unlock, never offered), w2, w3.
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Bar b({"knife", "w1", "w2", "w3"}, {}, seed);
        NewWeaponOffer offer;
        offer.Prepare(b.s.Ctx());
        picked.insert(offer.selectedPrefix);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"w2", "w3"}));

    Bar none({"knife", "w1"}, {});
    NewWeaponOffer offer;
    offer.selectedPrefix = "before";
    offer.Icon = "icon_before";
    offer.Prepare(none.s.Ctx());
    EXPECT_EQ(offer.selectedPrefix, "before");
    EXPECT_EQ(offer.Icon, "icon_before");
}

TEST(NewWeaponOffer, BoughtItUnlocksTheWeaponAndSetsUpTheButtonOfTheRebuiltBar) {
    Bar b({"knife", "w1", "w2", "w3"}, {});
    NewWeaponOffer offer;
    offer.selectedPrefix = "w3";
    UI::WeaponButton* before = b.hud->GetWeaponButtonByPrefix("w3");
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(offer.ProcessBuy(b.s.Ctx(), PaymentPath::Ad));
    EXPECT_TRUE(b.progression->IsWeaponMarked("w3"));
    EXPECT_EQ(b.progression->weapons[1]->prefix, "w3") << "moved to the end of the unlocked weapons";
    b.s.Step(); // the old buttons go
    UI::WeaponButton* after = b.hud->GetWeaponButtonByPrefix("w3");
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->Locked());
    EXPECT_EQ(b.hud->GetWeaponButtons().size(), 4u);
}

TEST(UpgradeWeaponOffer, PicksOnlyUnlockedWeaponsBelowTheirMaximumAndUpgradesForFree) {
    Bar b({"knife", "w1", "w2"}, {"w1"});
    // The knife is at its maximum (tier 3); w1 can grow; w2 is locked.
    b.s.Ctx().store->SetInt(Weapons::WeaponUpgradeController::GlobalKey("knife"), 3);
    for (auto& h : b.hud->GetWeaponButtons())
        if (h) h->weaponUpgradeController->Setup();
    UpgradeWeaponOffer offer;
    ASSERT_TRUE(offer.Prepare(b.s.Ctx()));
    EXPECT_EQ(offer.selectedPrefix, "w1");
    EXPECT_FALSE(offer.isEpicLevel);
    Weapons::WeaponUpgradeController* w1 = b.hud->GetWeaponUpgradeController("w1");
    const int level = w1->GetInternalLevel();
    ASSERT_TRUE(offer.ProcessBuy(b.s.Ctx(), PaymentPath::Ad));
    EXPECT_EQ(w1->GetInternalLevel(), level + 1);

    b.s.Ctx().store->SetInt(Weapons::WeaponUpgradeController::GlobalKey("w1"), 3);
    w1->Setup();
    UpgradeWeaponOffer none;
    EXPECT_FALSE(none.Prepare(b.s.Ctx())) << "every unlocked weapon is at its maximum";
}

} // namespace
