// Checks the upgrade panel built in code with three cards (the last one without an animation): the
// cards' texts from the preset and the upgrade table, in colour; the card left and the new card lit
// in turn; taps ignored until 2.5 s after the new card's animation starts, then the first tap closes
// it, exactly once; a weapon without a preset and levels without both cards leave it closed.
#include "game/ui/WeaponUpgradePanel.h"

#include "GameScenario.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WeaponUpgradeCard.h"

#include <gtest/gtest.h>

namespace {

using UI::WeaponUpgradeCard;
using UI::WeaponUpgradePanel;

struct Panel {
    Testing::GameScenario s;
    WeaponUpgradePanel* panel = nullptr;
    std::vector<WeaponUpgradeCard*> cards;
    Engine::Image* hand = nullptr;
    int upgrades = 0;
    int hides = 0;

    Panel() {
        Engine::GameObject* canvas = s.Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        panel = canvas->AddComponent<WeaponUpgradePanel>();
        Engine::GameObject* domain = s.Create("Domain", &canvas->GetTransform());
        // Far below the show position, so a panel that has moved at all is clearly told from one
        // at rest. The hide position lies equally far above.
        domain->GetTransform().SetPosition({0, -3000, 0});
        panel->panelDomain = &domain->GetTransform();
        panel->showPos = &s.Create("Show", &canvas->GetTransform())->GetTransform();
        panel->hidePos = &s.Create("HidePos", &canvas->GetTransform())->GetTransform();
        panel->hidePos->SetPosition({0, 3000, 0});
        panel->backgroundImage = s.Create("Backdrop", &canvas->GetTransform())->AddComponent<Engine::Image>();
        // Clear and disabled is the closed look that Closed() tests for.
        panel->backgroundImage->color = Engine::Color::Clear();
        panel->backgroundImage->SetEnabled(false);
        panel->parameterColor1 = Engine::Color::Red();
        // Chosen to pin the conversion to hex: 0.5 of 255 is 127.5, which must round up to 128, so
        // the text carries #0080FF.
        panel->parameterColor2 = {0.0f, 0.5f, 1.0f, 1.0f};
        Engine::GameObject* handObject = s.Create("Hand", &canvas->GetTransform());
        hand = handObject->AddComponent<Engine::Image>();
        s.Create("Finger", &handObject->GetTransform())->AddComponent<Engine::Image>();
        panel->tutorialHand = handObject;
        for (int k = 0; k < 3; ++k) {
            Engine::GameObject* go = s.Create("Card" + std::to_string(k), &domain->GetTransform());
            auto* card = go->AddComponent<WeaponUpgradeCard>();
            card->mainWeaponUpgradePanel = panel;
            card->icon = s.Create("Icon", &go->GetTransform())->AddComponent<Engine::Image>();
            Engine::GameObject* lines = s.Create("Lines", &go->GetTransform());
            lines->AddComponent<Engine::Image>();
            card->lines = lines;
            card->glow = s.Create("Glow", &go->GetTransform())->AddComponent<Engine::Image>();
            card->fade = s.Create("Fade", &go->GetTransform())->AddComponent<Engine::Image>();
            card->lvl = s.Create("Lvl", &go->GetTransform())->AddComponent<Engine::Text>();
            card->param1 = s.Create("P1", &go->GetTransform())->AddComponent<Engine::Text>();
            card->param2 = s.Create("P2", &go->GetTransform())->AddComponent<Engine::Text>();
            // The third card keeps a null animation for the test of that case. The other two start
            // inactive, so finding one active later proves that the panel started it.
            if (k < 2) {
                Engine::GameObject* animation = s.Create("Animation", &go->GetTransform());
                animation->SetActive(false);
                card->animation = animation;
            }
            // The order matters: Upgrade with level n leaves card n - 1 and moves to card n, so
            // level 1 uses cards 0 and 1.
            panel->cards.emplace_back(card);
            cards.push_back(card);
        }
        auto preset = std::make_shared<UI::WeaponUpgradePanelPreset>();
        preset->upgradeIcons = {"icon_knife_level_1", "icon_knife_level_2", "icon_knife_level_3"};
        preset->WeaponUpgradeData = std::make_shared<Weapons::WeaponUpgradeData>();
        // Fractions picked to tell cutting from rounding: 12.9 must show as 12 and 31.5 as 31, and
        // the cooldown of 0.9 below as 0.
        preset->WeaponUpgradeData->Data["damage"] = {12.9f, 20.0f, 31.5f};
        preset->WeaponUpgradeData->Data["cooldown"] = {1.0f, 0.9f, 0.5f};
        preset->firstParameterName = "DAMAGE";
        // The inner name must equal a key of Data above, while the other name is the text the card
        // prints.
        preset->firstParameterInnerName = "damage";
        preset->secondParameterName = "RATE";
        preset->secondParameterInnerName = "cooldown";
        panel->presets["knife"] = preset;
        // Counters and not flags, so a test can tell one event from two. The listeners hold this
        // object's address, so a Panel must stay where it was built.
        panel->OnUpgrade.AddListener([this] { ++upgrades; });
        panel->OnHide.AddListener([this] { ++hides; });
        s.Step(); // Start: the closed position
    }
    // The two frames let the tap be handled before the caller looks at the result. They also count
    // towards the panel's timing.
    void Tap() {
        s.Ctx().input.InjectTap({10, 10});
        s.Step(2);
    }
    // Both parts are needed: while the panel is still sliding, its domain is away from the start
    // position and it does not count as closed.
    bool Closed() const {
        return !panel->backgroundImage->Enabled() &&
               (panel->panelDomain->Position() - panel->startPos).Magnitude() < 0.01f;
    }
};

TEST(WeaponUpgradePanel, CardsShowTheLevelsAndTheirParametersInColour) {
    Panel p;
    p.panel->Upgrade("knife", 1);
    EXPECT_EQ(p.cards[0]->param1->text, "DAMAGE <color=#FF0000>12");
    EXPECT_EQ(p.cards[2]->param1->text, "DAMAGE <color=#FF0000>31");
    EXPECT_EQ(p.cards[1]->param2->text, "RATE <color=#0080FF>0");
    EXPECT_EQ(p.cards[2]->lvl->text, "LVL 3");
    EXPECT_EQ(p.cards[1]->icon->sprite, "icon_knife_level_2");
    // The card left is lit at once; the new one takes the light.
    EXPECT_NEAR(p.cards[0]->GetTransform().LocalScale().x, 0.8f, 1e-4f);
    EXPECT_TRUE(p.cards[0]->lines->ActiveSelf());
    // The new card begins dimmed and the left one lit. The checks after the wait expect the
    // reverse, with the scales 0.8 and 0.7 swapped as well.
    EXPECT_NEAR(p.cards[1]->fade->color.a, 0.8f, 1e-4f);
    // 150 frames are 2.5 s at 60 frames a second, enough for the light to have passed to the new
    // card.
    p.s.Step(150);
    EXPECT_NEAR(p.cards[1]->GetTransform().LocalScale().x, 0.8f, 1e-3f);
    EXPECT_NEAR(p.cards[0]->GetTransform().LocalScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(p.cards[1]->glow->color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(p.cards[0]->fade->color.a, 0.8f, 1e-3f);
    EXPECT_TRUE(p.cards[1]->animation->ActiveSelf());
    EXPECT_EQ(p.upgrades, 1);
}

TEST(WeaponUpgradePanel, ATapClosesItOnlyOnceTheHandShowsAndOnlyOnce) {
    Panel p;
    p.panel->Upgrade("knife", 1);
    p.s.Step(30);
    EXPECT_NEAR(p.panel->backgroundImage->color.a, 0.99f, 1e-3f);
    p.Tap(); // 0.5 s in: ignored
    p.s.Step(60);
    p.Tap(); // 1.5 s in: ignored
    EXPECT_EQ(p.hides, 0);
    EXPECT_FALSE(p.panel->canHide);
    // Waits for the flag and not for a fixed frame, because the delay runs from the start of the
    // new card's animation and not from Upgrade. The limit of 300 frames is 5 s.
    ASSERT_TRUE(p.s.UpdateUntil(300, [&] { return p.panel->canHide; }));
    p.s.Step(20);
    EXPECT_NEAR(p.hand->color.a, 1.0f, 1e-3f);
    p.Tap();
    // Comes two frames after the closing tap, while the panel is still on its way out, and must
    // not raise OnHide again.
    p.Tap();
    EXPECT_EQ(p.hides, 1);
    p.s.Step(30);
    EXPECT_TRUE(p.Closed());
    EXPECT_FALSE(p.panel->hided);
}

TEST(WeaponUpgradePanel, ACardWithoutAnAnimationCountsAsPlayed) {
    Panel p;
    // Level 2 goes from card 1 to card 2. If the panel waited for an animation that is not there,
    // canHide would never rise and the wait below would run out.
    p.panel->Upgrade("knife", 2); // card 2 has no animation
    ASSERT_TRUE(p.s.UpdateUntil(300, [&] { return p.panel->canHide; }));
    EXPECT_EQ(p.upgrades, 1);
    p.Tap();
    EXPECT_EQ(p.hides, 1);
}

// With three cards only levels 1 and 2 have both a card to leave and a card to reach. Levels 0 and
// 3 each find just one of the two, which is not enough.
TEST(WeaponUpgradePanel, AMissingPresetOrCardLeavesItClosed) {
    const struct {
        const char* name;
        const char* weapon;
        int level;
        const char* error;
    } cases[] = {
        {"no preset", "cannon", 1, "Preset cannon not found"},
        {"no card left", "knife", 0, "no cards -1 and 0"},
        {"no new card", "knife", 3, "no cards 2 and 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh panel for each case, so a logged error or a count from one case cannot satisfy
        // the next.
        Panel p;
        p.panel->Upgrade(c.weapon, c.level);
        // Over 6 s, longer than a normal showing needs before it accepts a tap, so a late opening
        // would be noticed too.
        p.s.Step(400);
        EXPECT_TRUE(p.s.Ctx().log.Contains(c.error));
        EXPECT_TRUE(p.Closed());
        EXPECT_EQ(p.cards[0]->lvl->text, "");
        EXPECT_EQ(p.upgrades, 0);
    }
}

} // namespace
