// Checks the upgrade tutorial on level index 5 with a HUD built in code (its pre-game queue, the
// weapon panel and one weapon button): it queues itself before the weapon panel, points the hand at
// the button's upgrade, and its tap buys the upgrade, stores "UpgradeTutorial" and lets the queue go
// on to the weapon panel, so the level can start. A player whose money does not cover the upgrade is
// never held by it, and on other levels or once passed it is gone before anything shows.
#include "game/ui/tutorials/UpgradeTutorialController.h"

#include "../../weapons/StandFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/Money.h"
#include "game/ui/InteractableLayer.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/weapons/WeaponUpgradeController.h"

#include <gtest/gtest.h>

namespace {

using namespace StandTest;
using UI::Tutorials::UpgradeTutorialController;

struct Upgrade : Stands {
    LevelsData::Money money{s.Ctx()};
    UI::UIController* hud = nullptr;
    UI::PregameManager::PregameWindowManager* queue = nullptr;
    UI::WeaponSelectWindow* panel = nullptr;
    UI::WeaponButton* button = nullptr;
    UpgradeTutorialController* tutorial = nullptr;
    Engine::Handle<UpgradeTutorialController> handle;
    Engine::Handle<Engine::GameObject> block;
    int panelShown = 0;

    Upgrade(int level, int balance, bool passed = false) : Stands(level) {
        Engine::Context& ctx = s.Ctx();
        if (passed) ctx.store->SetString("UpgradeTutorial", "passed");
        ctx.store->SetFloat("weapon_knife", 1.0f);
        money.SetMoneyAmount(balance);
        Engine::GameObject* canvas = s.Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        queue = canvas->AddComponent<UI::PregameManager::PregameWindowManager>();
        hud = canvas->AddComponent<UI::UIController>();
        hud->pregameWindowManager = queue;

        Engine::GameObject* window = s.Create("PanelWindow", &canvas->GetTransform());
        panel = window->AddComponent<UI::WeaponSelectWindow>();
        panel->weaponsPanelDomain = s.Create("Panel", &window->GetTransform());
        panel->targetPosition = &s.Create("Target", &canvas->GetTransform())->GetTransform();
        panel->OnShowed.AddListener([this] { ++panelShown; });
        hud->weaponSelectWindow = panel;
        AddButton(*canvas);

        Engine::GameObject* root = s.Create("UpgradeTutorial", &canvas->GetTransform());
        root->AddComponent<Engine::Image>()->raycastTarget = false;
        tutorial = root->AddComponent<UpgradeTutorialController>();
        handle = tutorial;
        tutorial->hand = s.Create("Hand", &canvas->GetTransform())->AddComponent<Engine::Image>();
        tutorial->bg = s.Create("Dim", &root->GetTransform())->AddComponent<Engine::Image>();
        tutorial->popupBg = s.Create("PopupBg", &root->GetTransform())->AddComponent<Engine::Image>();
        tutorial->popupImage = s.Create("Popup", &root->GetTransform())->AddComponent<Engine::Image>();
        tutorial->popupImage->GetTransform().SetPosition({2000, 300, 0});
        Engine::GameObject* b = s.Create("Block", &canvas->GetTransform());
        b->SetActive(false);
        tutorial->blockLayer = b;
        block = b;
    }

    void AddButton(Engine::GameObject& canvas) {
        auto settings = std::make_shared<Weapons::WeaponSettings>();
        settings->prefix = "knife";
        settings->baseUpgradePrice = 40;
        settings->upgradeGainKoef = 1.5f;
        for (int i = 1; i <= 7; ++i)
            settings->weaponIcons.push_back("icon_knife_level_" + std::to_string(i));
        Engine::GameObject* root = s.Create("Button", &canvas.GetTransform());
        auto* upgrades = root->AddComponent<Weapons::WeaponUpgradeController>();
        root->AddComponent<UI::InteractableLayer>();
        button = root->AddComponent<UI::WeaponButton>();
        button->weaponUpgradeController = upgrades;
        button->interactableLayer = root->GetComponent<UI::InteractableLayer>();
        Engine::GameObject* up = s.Create("Upgrade", &root->GetTransform());
        up->GetTransform().SetPosition({300, 200, 0});
        button->upgradeButtonObj = up;
        button->upgradeButton = up->AddComponent<Engine::Button>();
        up->AddComponent<Engine::Image>();
        button->mainButton = s.Create("Main", &root->GetTransform())->AddComponent<Engine::Button>();
        button->costLabel = s.Create("Cost", &root->GetTransform())->AddComponent<Engine::Text>();
        button->wallet = &money;
        button->Setup(settings);
        hud->buttons.emplace_back(button);
    }

    // The tutorial is the window on screen.
    bool Showing() const {
        return handle && queue->CurrentIndex() >= 0 && queue->WindowAt(queue->CurrentIndex()) == tutorial &&
               tutorial->Pointed() && !tutorial->IsHidden();
    }
    int Step() { return s.Ctx().store->GetInt("weapon_knife_local", 0); }
};

TEST(UpgradeTutorial, ItsTapBuysTheUpgradeAndTheLevelGoesOnToTheWeaponPanel) {
    Upgrade u(5, 500);
    u.s.Step();
    ASSERT_TRUE(u.handle);
    ASSERT_EQ(u.queue->WindowsCount(), 2);
    EXPECT_EQ(u.queue->WindowAt(0), u.tutorial); // before the weapon panel
    ASSERT_TRUE(u.s.UpdateUntil(120, [&] { return u.Showing(); }));
    EXPECT_TRUE(u.block->ActiveSelf());
    EXPECT_EQ(u.tutorial->Pointed(), u.button);
    u.s.Step(100); // 1 s, then the fades
    EXPECT_NEAR(u.tutorial->hand->color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(u.tutorial->hand->GetTransform().Position().x,
                u.button->upgradeButton->GetTransform().Position().x, 1.0f);
    EXPECT_EQ(u.panelShown, 0);

    u.tutorial->Upgrade();
    EXPECT_EQ(u.Step(), 1);
    EXPECT_LT(u.money.MoneyAmount(), 500);
    EXPECT_EQ(u.s.Ctx().store->GetString("UpgradeTutorial", ""), "passed");
    ASSERT_TRUE(u.s.UpdateUntil(120, [&] { return u.panelShown == 1; }));
    u.s.Step(60);
    EXPECT_FALSE(u.handle);
    EXPECT_FALSE(u.block);
}

TEST(UpgradeTutorial, NeverHoldsAPlayerWithoutTheMoney) {
    // Short from the start: it passes the queue on at once and waits for another time.
    {
        Upgrade u(5, 10);
        u.s.Step();
        ASSERT_TRUE(u.s.UpdateUntil(200, [&] { return u.panelShown == 1; }));
        EXPECT_FALSE(u.handle);
        EXPECT_FALSE(u.block);
        EXPECT_FALSE(u.s.Ctx().store->HasKey("UpgradeTutorial"));
        EXPECT_EQ(u.Step(), 0);
    }
    // Short by the time of the tap: the tap buys nothing and still lets the player go on.
    {
        Upgrade u(5, 500);
        u.s.Step();
        ASSERT_TRUE(u.s.UpdateUntil(120, [&] { return u.Showing(); }));
        u.money.SetMoneyAmount(5);
        u.tutorial->Upgrade();
        EXPECT_EQ(u.Step(), 0);
        EXPECT_EQ(u.money.MoneyAmount(), 5);
        ASSERT_TRUE(u.s.UpdateUntil(120, [&] { return u.panelShown == 1; }));
        EXPECT_FALSE(u.block);
    }
}

TEST(UpgradeTutorial, IsGoneOnOtherLevelsAndOncePassed) {
    const struct {
        const char* name;
        int level;
        bool passed;
    } cases[] = {{"level index 4", 4, false}, {"level index 6", 6, false}, {"passed before", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Upgrade u(c.level, 500, c.passed);
        u.s.Step(2);
        EXPECT_FALSE(u.handle);
        EXPECT_FALSE(u.block);
        EXPECT_EQ(u.queue->WindowsCount(), 1);
        ASSERT_TRUE(u.s.UpdateUntil(120, [&] { return u.panelShown == 1; }));
    }
}

} // namespace
