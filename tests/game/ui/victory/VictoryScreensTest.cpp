// Checks the screen-by-screen victory presentation on a tiny game with its screens built in code:
// the prize by stars, the stars screen going on by itself with three stars and waiting with fewer,
// the loot screen's claims every third level and its skill loot on odd levels with three stars, one
// payment whatever is claimed (the doubled claim granting skills twice, an unwatched ad giving the
// claims back), the weapon screen short of complete hiding by itself and unlocking when complete,
// and the whole queue from the stars to the next level.
#include "VictoryFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/victory/LootCollectScreen.h"
#include "game/ui/victory/MoneySpinScreen.h"
#include "game/ui/victory/SkillEntry.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/StarsCollectScreen.h"
#include "game/ui/victory/VictoryUIController.h"
#include "game/ui/victory/WeaponUnlockScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace UI::VictoryUI;

// Adds the screen-by-screen presentation to the won level: one strip object carries both the queue
// and the controller, and the stars, weapon and loot screens are its children. The raw pointers
// last only as long as the level scene, so a test that goes on past a load should hold a handle.
struct Screens : VictoryTest::WonLevel {
    VictoryUIController* v = nullptr;
    StarsCollectScreen* stars = nullptr;
    LootCollectScreen* loot = nullptr;
    WeaponUnlockScreen* weapon = nullptr;
    UI::PregameManager::PregameWindowManager* queue = nullptr;

    // The cannon's unlock step is fixed at 0.5, so the progress argument picks the weapon case: 0
    // ends the win at 0.5 and stays locked, 0.5 ends at 1 and unlocks, and 1 means nothing is left
    // to unlock.
    explicit Screens(int gameLevel = 5, int lives = 3, float progress = 0.0f,
                     Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk())
        : WonLevel(gameLevel, lives, 0.5f, progress, sdk) {
        Engine::GameObject* canvas = s.Create("Canvas");
        Engine::GameObject* strip = Add("Strip", canvas, false);
        queue = strip->AddComponent<UI::PregameManager::PregameWindowManager>();
        v = strip->AddComponent<VictoryUIController>();
        v->victoryScreensManager = queue;
        v->levelLabel = Add("LevelLabel", strip, false)->AddComponent<Engine::Text>();

        Engine::GameObject* starsObject = Add("Stars", strip, false);
        stars = starsObject->AddComponent<StarsCollectScreen>();
        stars->next = Add("Next", starsObject)->GetComponent<Engine::Button>();
        stars->restart = Add("Restart", starsObject)->GetComponent<Engine::Button>();
        stars->starsCounter = Add("Counter", starsObject, false)->AddComponent<Engine::Text>();
        // Hangs from the canvas and not from the strip, so it stays in place while the strip
        // slides from screen to screen.
        stars->rootStar = &Add("RootStar", canvas, false)->GetTransform();
        for (int i = 0; i < 3; ++i)
            stars->stars.emplace_back(
                Add("Star" + std::to_string(i), starsObject, false)->AddComponent<Engine::Image>());
        v->starsCollectScreen = stars;

        Engine::GameObject* weaponObject = Add("Weapon", strip, false);
        weapon = weaponObject->AddComponent<WeaponUnlockScreen>();
        weapon->fillImage = Add("Fill", weaponObject, false)->AddComponent<Engine::Image>();
        // Must match the prefix of the fixture's weapon that is still to unlock; the knife is
        // stored at 1 from the start.
        weapon->weaponsNames = {"cannon"};
        weapon->percents.emplace_back(Add("Percent", weaponObject, false)->AddComponent<Engine::Text>());
        weapon->claim = Add("Claim", weaponObject)->GetComponent<Engine::Button>();
        weapon->claimAD = Add("ClaimAd", weaponObject)->GetComponent<Engine::Button>();
        v->weaponUnlockScreen = weapon;

        Engine::GameObject* lootObject = Add("Loot", strip, false);
        loot = lootObject->AddComponent<LootCollectScreen>();
        loot->claim = Add("Claim", lootObject)->GetComponent<Engine::Button>();
        loot->claim2X = Add("Claim2X", lootObject)->GetComponent<Engine::Button>();
        loot->continueButtonCentered = Add("Continue", lootObject)->GetComponent<Engine::Button>();
        // The map key is the store key that holds the skill's count, and a loot entry carries the
        // same text as its PrefsKey. No test here stores zap_count, so a skill entry can only be
        // the meteor.
        loot->skillsKeys["meteor_count"] = "icon_meteor";
        loot->skillsKeys["zap_count"] = "icon_zap";
        LayoutGroup one, two;
        // One place for the prize alone, two for the prize with a skill. The copy makes both
        // layouts share Place0 before the second adds Place1.
        one.m_list.emplace_back(&Add("Place0", lootObject, false)->GetTransform());
        two = one;
        two.m_list.emplace_back(&Add("Place1", lootObject, false)->GetTransform());
        loot->layoutGroups = loot->layoutGroupsFull = {one, two};
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject* icon = Add("Icon" + std::to_string(i), lootObject, false);
            Add("Value", icon, false)->AddComponent<Engine::Text>();
            loot->lootIcons.emplace_back(icon->AddComponent<Engine::Image>());
        }
        v->lootCollectScreen = loot;
        s.Step(); // the presentation hides before its first frame
    }

    // The loot screen prepared alone, for its rules.
    void PrepareLoot() {
        // Victory does not run on this path, so the base money and the stars are put in by hand
        // before Init works out the entries. The stored level is not raised either, which is why
        // the tests using this helper choose the stored level to suit the index they want.
        v->BaseMoney = 100;
        v->Stars = roster->Lives();
        loot->SetupForShortStyle();
        loot->Init(*v);
    }
    // Looks at the active flag alone. A button can be offered here while its scale has not grown
    // yet; the tests that play the whole show check the scale instead.
    bool Offered(const Engine::Handle<Engine::Button>& b) const { return b->GetGameObject().ActiveSelf(); }
};

TEST(VictoryScreens, ThePrizeByStars) {
    // Star counts outside 1 to 3 fall back to the plain base money. Only the first entry names
    // std::pair; it fixes the type of the list, and the later braces convert to it.
    for (auto [stars, prize] : {std::pair{1, 120}, {2, 130}, {3, 150}, {0, 100}, {4, 100}}) {
        SCOPED_TRACE(stars);
        EXPECT_EQ(VictoryUIController::EarnedMoneyFor(100, stars), prize);
    }
}

TEST(VictoryScreens, ThreeStarsGoOnByThemselvesFewerWaitForNext) {
    for (int lives : {3, 2}) {
        SCOPED_TRACE(lives);
        Screens w(5, lives, 1.0f);
        // Clearing the weapon and loot handles before Victory leaves the stars as the only screen,
        // so nothing later in the queue can affect the level and star checks.
        w.v->weaponUnlockScreen.Reset();
        w.v->lootCollectScreen.Reset();
        w.v->Victory();
        w.s.Step(150);
        EXPECT_EQ(w.stars->IsHidden(), lives == 3);
        // The stored level rises when the stars screen is left, not when the win starts: with two
        // lives it is still 5 while the screen waits for the tap.
        EXPECT_EQ(w.StoredLevel(), lives == 3 ? 6 : 5);
        if (lives < 3) {
            EXPECT_GT(w.stars->next->GetTransform().LocalScale().x, 1.4f);
            w.stars->OnNextScreenButtonClicked();
            w.s.Step(90);
            EXPECT_TRUE(w.stars->IsHidden());
        }
        EXPECT_EQ(w.StoredLevel(), 6);
        EXPECT_EQ(w.loader->Stars().Count(), lives);
        EXPECT_EQ(w.stars->starsCounter->text, std::to_string(lives));
    }
}

// Claims come when index + 1 divides by three: index 5 is the sixth level and offers them, while
// index 6 is the seventh and shows only the centred continue.
TEST(VictoryScreens, LootClaimsEveryThirdLevelFromTheThird) {
    // The stored level is the shown index − 1.
    for (auto [index, claims] : {std::pair{0, false},
                                 {1, false},
                                 {2, true},
                                 {3, false},
                                 {4, false},
                                 {5, true},
                                 {6, false},
                                 {8, true}}) {
        SCOPED_TRACE(index);
        Screens w(index - 1, 3);
        w.PrepareLoot();
        EXPECT_EQ(w.Offered(w.loot->claim), claims);
        EXPECT_EQ(w.Offered(w.loot->claim2X), claims);
        EXPECT_EQ(w.Offered(w.loot->continueButtonCentered), !claims);
    }
}

TEST(VictoryScreens, SkillLootOnlyOnOddLevelsWithThreeStarsAndAnUnlockedSkill) {
    struct Case {
        int index, lives;
        bool skill, loot;
    };
    // The first case meets every condition, and the next three each break one: an even index, two
    // lives, no stored skill. Index 31 meets them all again, at a level where the loot grants two
    // of the skill instead of one.
    for (const Case& k : {Case{5, 3, true, true}, Case{4, 3, true, false}, Case{5, 2, true, false},
                          Case{5, 3, false, false}, Case{31, 3, true, true}}) {
        SCOPED_TRACE(::testing::Message() << k.index << " " << k.lives << " " << k.skill);
        Screens w(k.index - 1, k.lives);
        if (k.skill) w.s.Ctx().store->SetInt("meteor_count", 1);
        w.PrepareLoot();
        // Stops the test on a wrong size, because the checks below index the second entry. The
        // prize is the first entry with or without a skill.
        ASSERT_EQ(w.loot->m_lootEntry.size(), k.loot ? 2u : 1u);
        EXPECT_EQ(w.loot->m_lootEntry.front()->Value, VictoryUIController::EarnedMoneyFor(100, k.lives));
        if (k.loot) {
            EXPECT_EQ(w.loot->m_lootEntry[1]->PrefsKey, "meteor_count");
            EXPECT_EQ(w.loot->m_lootEntry[1]->Value, k.index < 30 ? 1 : 2);
        }
    }
}

TEST(VictoryScreens, TheLootPaysThePrizeOnceAndTheDoubleGrantsSkillsTwice) {
    struct Case {
        const char* what;
        bool doubled, watched;
        int money, meteors;
    };
    // Three stars turn 100 into 150, and the skill count starts at 1. A plain claim adds one
    // meteor for 2, and a watched double pays 300 and adds two for 3. The skipped ad grants
    // nothing by itself, so the claim after it ends like the plain one.
    for (const Case& k : {Case{"claim", false, false, 150, 2}, Case{"doubled, watched", true, true, 300, 3},
                          Case{"doubled, not watched, then claim", true, false, 150, 2}}) {
        SCOPED_TRACE(k.what);
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        if (!k.watched) sdk.rewarded = Platform::AdBehaviour::Skip;
        Screens w(4, 3, 0.0f, sdk); // the sixth level, index 5: claims offered, skill loot
        w.s.Ctx().store->SetInt("meteor_count", 1);
        w.PrepareLoot();
        // A watched double loads the next level, which takes the screen away.
        const Engine::Handle<LootCollectScreen> screen(w.loot);
        if (k.doubled) {
            w.loot->Claim2XClick();
            w.s.Step(2); // the ad closes; a watched one loads the next level
            if (!k.watched) {
                ASSERT_TRUE(screen);
                // Both claims must take taps again after an unwatched ad, or the player would be
                // stuck on this screen.
                EXPECT_TRUE(screen->claim->interactable);
                EXPECT_TRUE(screen->claim2X->interactable);
                screen->OnNextScreenButtonClicked();
            }
        } else {
            w.loot->OnNextScreenButtonClicked();
        }
        // Late taps, while the screen is still there.
        if (LootCollectScreen* l = screen.Get()) l->OnNextScreenButtonClicked();
        // The handle is asked again instead of reusing the pointer from the tap before, since that
        // tap may have taken the screen away.
        if (LootCollectScreen* l = screen.Get()) l->Claim2XClick();
        w.s.Step(5);
        EXPECT_EQ(w.Money(), k.money);
        EXPECT_EQ(w.s.Ctx().store->GetInt("meteor_count", 0), k.meteors);
    }
}

TEST(VictoryScreens, TheWeaponScreenHidesShortOfCompleteAndUnlocksWhenComplete) {
    for (float progress : {0.0f, 0.5f}) {
        SCOPED_TRACE(progress);
        Screens w(5, 3, progress);
        w.v->BaseMoney = 100;
        w.weapon->Init(*w.v);
        w.weapon->Show();
        w.s.Step(90);
        // Exact comparison works because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(w.Progress(), progress + 0.5f);
        EXPECT_EQ(w.weapon->percents[0]->text, progress == 0.0f ? "50%" : "100%");
        // At 50% the screen leaves without a tap; at 100% it is still up after the same 90 frames.
        EXPECT_EQ(w.weapon->IsHidden(), progress == 0.0f);
        EXPECT_EQ(w.weapon->m_weaponWasUnlocked, progress == 0.5f);
        EXPECT_EQ(w.progression->AllWeaponsUnlocked(), progress == 0.5f);
    }
}

TEST(VictoryScreens, TheWholeQueueLevelsUpOncePaysOnceAndLoadsTheNextLevel) {
    // Stored level 1 is index 2, which would offer the claims. The stars screen raises the stored
    // level to 2 before the loot is prepared, so the loot sees index 3 and offers the centred
    // continue instead.
    Screens w(1, 3);
    w.v->Victory();
    // Stars, the weapon short of complete, then the loot's centred continue (index 3).
    ASSERT_TRUE(w.s.UpdateUntil(
        600, [&] { return w.loot->continueButtonCentered->GetTransform().LocalScale().x > 1.4f; }));
    EXPECT_TRUE(w.stars->IsHidden());
    EXPECT_TRUE(w.weapon->IsHidden());
    EXPECT_EQ(w.StoredLevel(), 2);
    EXPECT_EQ(w.Progress(), 0.5f);
    // The strip moves one screen width to the left for each screen reached: stars, weapon and loot
    // make three.
    EXPECT_NEAR(w.v->GetTransform().LocalPosition().x, -3 * VictoryUIController::ScreenWidth, 1.0f);
    w.loot->OnNextScreenButtonClicked();
    // The second tap must neither pay again nor raise the level; the money stays at 150 and the
    // stored level at 2.
    w.loot->OnNextScreenButtonClicked();
    ASSERT_TRUE(w.RunUntilLoadBegins());
    EXPECT_EQ(w.Money(), 150);
    EXPECT_EQ(w.StoredLevel(), 2);
}

// The money spin on a boss level with the spin on: after the stars (and no weapon left to unlock),
// the spin's watched ad pays the money shown and loads the next level; continue pays the prize.
TEST(VictoryScreens, TheMoneySpinPaysTheSpinOrThePrizeAndGoesOn) {
    for (bool spin : {true, false}) {
        SCOPED_TRACE(spin);
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        sdk.remoteConfig.spinIsEnabled = 1;
        Screens w(5, 3, 1.0f, sdk);
        // Set before Victory, as the spin needs a boss level as well as the remote switch.
        w.loader->SelectedLevel()->isBossLevel = true;
        Engine::GameObject* spinObject = w.Add("MoneySpin", &w.v->GetGameObject(), false);
        auto* screen = spinObject->AddComponent<MoneySpinScreen>();
        auto* spinner = spinObject->AddComponent<SpinController>();
        spinner->spinButton = w.AddRewarded("SpinButton", spinObject, "ad_rewarded_spin");
        screen->spinController = spinner;
        screen->spinButton = spinner->spinButton->button;
        screen->continueButton = w.Add("Continue", spinObject)->GetComponent<Engine::Button>();
        w.v->moneySpinScreen = screen;
        w.v->Victory();
        ASSERT_TRUE(w.s.UpdateUntil(
            600, [&] { return screen->continueButton->GetTransform().LocalScale().x > 1.4f; }));
        // The weapon screen is not hidden although the queue has moved past it: with the cannon
        // already at 1 it is left out, not shown and then dismissed.
        EXPECT_TRUE(w.weapon->IsHidden() == false && w.stars->IsHidden());
        const Engine::Handle<MoneySpinScreen> alive(screen);
        float shown = 0.0f;
        if (spin) {
            w.Click(&spinner->spinButton->GetGameObject());
            // Read straight after the tap, before another frame runs, because the tap freezes the
            // amount and the coming load removes the spinner.
            shown = spinner->money;
        } else {
            screen->OnNextScreenButtonClicked();
        }
        ASSERT_TRUE(w.RunUntilLoadBegins());
        // The arrow may stand anywhere at the tap, so the payment is compared with the amount
        // shown, cut to whole money, and not with a fixed number.
        EXPECT_EQ(w.Money(), spin ? static_cast<int>(shown) : 150);
        EXPECT_TRUE(w.s.Ctx().log.Contains(spin ? "money_EarnSpinOffer" : "money_EarnLevelPrize"));
    }
}

} // namespace
