// Checks the victory panel on a tiny game (a started level loader with its money) and a panel built
// in code: the prize table, one payment and one load whatever the order of taps and late ad results,
// a restart that puts back the stored level and the weapon progress exactly, a bonus level that
// neither advances nor shows weapon progress, the claim offered free below the fifth level and by ad
// from it (after-locked in greedy mode when the ad was not watched), the spin's phases and its frozen
// money, the next-biome button of the extended edition, and the cheat switch that skips the panel.
#include "game/ui/victory/VictoryController.h"

#include "VictoryFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/victory/NextBiomButton.h"
#include "game/ui/victory/SpinController.h"
#include "game/weapons/WeaponsProgression.h"

#include <gtest/gtest.h>

namespace {

using LevelsData::LevelLoader;
using UI::RewardedButton;
using UI::VictoryUI::SpinController;
using UI::VictoryUI::VictoryController;

struct Panel : VictoryTest::WonLevel {
    Engine::GameObject* root = nullptr;
    VictoryController* v = nullptr;

    explicit Panel(int gameLevel = 5, int lives = 3, float step = 0.5f, float progress = 0.0f,
                   Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk())
        : WonLevel(gameLevel, lives, step, progress, sdk) {
        Build();
    }

    void Build() {
        root = s.Create("Victory");
        root->SetActive(false);
        v = root->AddComponent<VictoryController>();
        Engine::GameObject* first = Add("FirstPage", root, false);
        Engine::GameObject* second = Add("SecondPage", root, false);
        second->SetActive(false);
        v->firstPage = &first->GetTransform();
        v->secondPage = &second->GetTransform();
        v->unlockNow = &AddRewarded("UnlockNow", first, "ad_rewarded_unlockWeapon")->GetGameObject();
        v->weaponGroup = Add("WeaponGroup", first, false);
        v->picture = Add("Picture", v->weaponGroup.Get(), false)->AddComponent<Engine::Image>();
        v->percentageTexts.emplace_back(
            Add("Percent", v->weaponGroup.Get(), false)->AddComponent<Engine::Text>());
        v->levelText = Add("LevelText", first, false)->AddComponent<Engine::Text>();
        v->earnedGold = Add("Earned", root, false)->AddComponent<Engine::Text>();
        // The claim buttons wait at scale 0 until offered, as the canvas has them.
        v->loseIt = Add("Claim", first);
        v->loseIt->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        v->claimContinueButton = Add("NoThanks", first);
        v->continueButton = Add("Continue", second);
        v->continueButton->GetComponent<Engine::Button>()->onClick.AddListener(
            v, [this] { v->EarnGold(false); });
        v->restartButton = Add("Restart", second);
        v->restartButton->GetComponent<Engine::Button>()->onClick.AddListener(v, [this] { v->Restart(); });
        v->doubleMoney = AddRewarded("Double", second, "ad_rewarded_doubleMoney");
        v->doubleSkipButton = Add("DoubleSkip", second);
        Engine::GameObject* spin = Add("Spin", second, false);
        auto* spinner = spin->AddComponent<SpinController>();
        spinner->spinButton = AddRewarded("SpinGold", second, "ad_rewarded_spin");
        v->spinGoldButton = &spinner->spinButton->GetGameObject();
        v->spin = spin;
        v->spinController = spinner;
        v->spinSkipButton = Add("SpinSkip", second);
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* star = Add("Star" + std::to_string(i), second, false);
            Add("Fill", star, false)->AddComponent<Engine::Image>();
            v->stars.emplace_back(star);
        }
        v->starMultipliers = {1.0f, 1.5f, 1.55f};
    }

    // The win: the panel wakes (its set-up) and the show starts.
    void Win() {
        root->SetActive(true);
        v->Victory();
    }
    bool SecondPage(int frames = 600) {
        return s.UpdateUntil(frames, [&] { return v->secondPage->GetGameObject().ActiveSelf(); });
    }
};

TEST(VictoryPrize, BaseMoneyTimesTheLivesMultiplierTruncatedThenLiftedToTen) {
    struct Case {
        float base;
        std::vector<float> multipliers;
        int lives;
        int prize;
    };
    const std::vector<float> design{1.0f, 1.5f, 1.55f};
    for (const Case& k : {Case{100, design, 3, 160}, Case{100, design, 2, 150}, Case{100, design, 1, 100},
                          Case{100, design, 0, 100}, Case{100, design, 7, 160}, Case{33, design, 3, 60},
                          Case{100, {1.0f, 2.0f}, 3, 200}, Case{45, {}, 3, 50}, Case{0, design, 3, 0}}) {
        SCOPED_TRACE(::testing::Message() << k.base << " x" << k.lives);
        EXPECT_EQ(VictoryController::LevelPrize(k.base, k.multipliers, k.lives), k.prize);
    }
}

TEST(VictorySpin, MultiplierByPhaseOfTheSwing) {
    for (auto [phase, expected] : {std::pair{0.4f, 3.0f},
                                   {0.5f, 3.0f},
                                   {0.6f, 3.0f},
                                   {0.1f, 1.5f},
                                   {0.39f, 1.5f},
                                   {0.61f, 1.5f},
                                   {0.9f, 1.5f},
                                   {0.05f, 2.0f},
                                   {0.95f, 2.0f},
                                   {0.0f, 2.0f},
                                   {1.0f, 2.0f}}) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(SpinController::MultiplierAt(phase), expected);
    }
}

TEST(VictoryPanel, PaysOnceAndLoadsOnceWhateverIsTappedAfterTheFirstWayOut) {
    Panel p(5, 3);
    p.Win();
    ASSERT_TRUE(p.SecondPage());
    EXPECT_EQ(p.StoredLevel(), 6);
    EXPECT_EQ(p.v->goldValue, 160);
    EXPECT_EQ(p.v->Lives(), 3);
    // Continue pays the prize and leaves; every later way out does nothing.
    p.Click(p.v->continueButton.Get());
    EXPECT_EQ(p.Money(), 160);
    p.Click(p.v->continueButton.Get());
    p.v->ClaimDoubleMoney(true);
    p.v->spinController->OnSpinButtonPress(true);
    p.Click(p.v->doubleSkipButton.Get());
    p.Click(p.v->spinSkipButton.Get());
    p.v->Restart();
    p.v->EarnGold(true);
    EXPECT_EQ(p.Money(), 160);
    EXPECT_TRUE(p.v->nextLevelIsLoading);
    EXPECT_EQ(p.StoredLevel(), 6);
}

TEST(VictoryPanel, TheDoubleOfferPaysTwiceThePrizeWhenWatchedAndTheSingleOneOtherwise) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        Panel p(5, 2);
        p.Win();
        ASSERT_TRUE(p.SecondPage());
        p.v->ClaimDoubleMoney(watched);
        p.v->ClaimDoubleMoney(true); // a late second result
        EXPECT_EQ(p.Money(), watched ? 300 : 150);
        EXPECT_TRUE(p.s.Ctx().log.Contains(watched ? "money_EarnLevelDoublePrize" : "money_EarnLevelPrize"));
    }
}

TEST(VictoryPanel, RestartPutsBackTheStoredLevelAndTheExactWeaponProgressAndPaysNothing) {
    // 0.75 + 0.5 clamps at 1: a decrease would leave 0.5, not what was there.
    Panel p(5, 2, 0.5f, 0.75f);
    p.Win();
    ASSERT_TRUE(p.s.UpdateUntil(300, [&] { return p.Progress() == 1.0f; }));
    EXPECT_EQ(p.StoredLevel(), 6);
    ASSERT_TRUE(p.s.UpdateUntil(600, [&] {
        return p.v->loseIt->GetTransform().LocalScale().x > 0.99f ||
               p.v->unlockNow->GetTransform().LocalScale().x > 0.99f;
    }));
    p.Click(p.v->claimContinueButton.Get());
    ASSERT_TRUE(p.SecondPage());
    p.Click(p.v->restartButton.Get());
    p.Click(p.v->continueButton.Get());
    ASSERT_TRUE(p.RunUntilLoadBegins());
    EXPECT_EQ(p.StoredLevel(), 5);
    EXPECT_EQ(p.Progress(), 0.75f);
    EXPECT_EQ(p.Money(), 0);
}

TEST(VictoryPanel, ABonusLevelNeitherAdvancesNorShowsWeaponProgress) {
    Panel p(5, 3);
    p.loader->IsBonusLevel = true;
    p.Win();
    ASSERT_TRUE(p.SecondPage());
    EXPECT_EQ(p.StoredLevel(), 5);
    EXPECT_EQ(p.Progress(), 0.0f);
    EXPECT_EQ(p.v->weaponGroup->GetTransform().LocalScale().x, 0.0f);
}

TEST(VictoryPanel, AllWeaponsUnlockedHidesTheWeaponGroupAndRestartLeavesProgressAlone) {
    Panel p(5, 1, 0.5f, 1.0f);
    p.Win();
    EXPECT_FALSE(p.v->weaponGroup->ActiveSelf());
    ASSERT_TRUE(p.SecondPage());
    p.s.Step(30);
    // One life left: the plain exit offers the restart.
    EXPECT_GT(p.v->restartButton->GetTransform().LocalScale().x, 0.99f);
    p.v->Restart();
    ASSERT_TRUE(p.RunUntilLoadBegins());
    EXPECT_EQ(p.Progress(), 1.0f);
    EXPECT_EQ(p.StoredLevel(), 5);
}

TEST(VictoryPanel, TheCompletedWeaponIsFreeBelowTheFifthLevelAndByAdFromIt) {
    struct Case {
        int gameLevel; // stored before the win; the advanced index is gameLevel + 2
        bool greedy;
        bool watched;
        bool free;
        bool afterLocked;
    };
    for (const Case& k : {Case{1, false, false, true, false}, Case{2, false, true, false, false},
                          Case{2, true, false, false, true}, Case{2, true, true, false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << k.gameLevel << " greedy " << k.greedy << " watched " << k.watched);
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        sdk.remoteConfig.greedyMode = k.greedy ? 1 : 0;
        Panel p(k.gameLevel, 3, 0.5f, 0.5f, sdk);
        p.Win();
        ASSERT_TRUE(p.s.UpdateUntil(600, [&] {
            return p.v->loseIt->GetTransform().LocalScale().x > 0.99f ||
                   p.v->unlockNow->GetTransform().LocalScale().x > 0.99f;
        }));
        p.s.Step(10); // the pop ends
        EXPECT_EQ(p.v->loseIt->GetTransform().LocalScale().x > 0.99f, k.free);
        if (k.free) {
            p.Click(p.v->loseIt.Get());
        } else {
            EXPECT_TRUE(p.v->rewardedButton->IsActive());
            p.v->OnUnlockClick(k.watched);
        }
        ASSERT_TRUE(p.SecondPage());
        EXPECT_EQ(p.progression->IsWeaponAfterlocked("cannon"), k.afterLocked);
        EXPECT_EQ(p.Progress(), 1.0f);
    }
}

TEST(VictoryPanel, TheFifthLevelOfTheExtendedEditionOffersTheNextBiomeAndNoRestart) {
    Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
    sdk.remoteConfig.ExtendedEdition = 1;
    // Stored 3: the fifth level; the advanced index is 5.
    Panel p(3, 2, 0.5f, 1.0f, sdk);
    Engine::GameObject* biome = p.Add("NextBiom", p.root, false);
    auto* next = biome->AddComponent<UI::VictoryUI::NextBiomButton>();
    next->button = p.AddRewarded("NextBiomAd", biome, "ad_rewarded_nextBiom");
    p.v->nextBiomButton = next;
    p.v->continueAfterSkip = p.Add("ContinueAfterSkip", p.root);
    p.Win();
    ASSERT_TRUE(p.SecondPage());
    p.s.Step(30);
    EXPECT_EQ(p.v->continueButton->GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(p.v->restartButton->GetTransform().LocalScale().x, 0.0f);
    EXPECT_GT(next->GetTransform().LocalScale().x, 1.0f);
    ASSERT_TRUE(p.s.UpdateUntil(120, [&] { return next->button->IsActive(); }));
    // Watched or not, the next-biome result goes on with the prize.
    next->OnClicked(false);
    EXPECT_EQ(p.Money(), 150);
    EXPECT_TRUE(p.v->nextLevelIsLoading);
}

TEST(VictoryPanel, TheSpinPaysTheMoneyShownAtTheTapOnBossLevels) {
    Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
    sdk.remoteConfig.spinIsEnabled = 1;
    sdk.closeDelayFrames = 30; // the ad stays up for half a second
    Panel p(5, 3, 0.5f, 1.0f, sdk);
    p.loader->SelectedLevel()->isBossLevel = true;
    p.Win();
    ASSERT_TRUE(p.SecondPage());
    Engine::Handle<SpinController> spinner = p.v->spinController;
    Engine::Handle<VictoryController> panel = p.v;
    ASSERT_TRUE(p.s.UpdateUntil(300, [&] { return spinner->spin >= 0.45f && spinner->spin <= 0.55f; }));
    p.Click(p.v->spinGoldButton.Get()); // the tap opens the ad and freezes the arrow at x3
    const float shown = spinner->money;
    EXPECT_EQ(shown, 480.0f);
    p.s.Step(20);
    EXPECT_EQ(spinner->money, shown);
    EXPECT_EQ(p.Money(), 0);
    ASSERT_TRUE(p.s.UpdateUntil(60, [&] { return p.Money() != 0; }));
    // Late results and taps pay nothing more.
    if (SpinController* s = spinner.Get()) s->OnSpinButtonPress(true);
    if (VictoryController* v = panel.Get()) p.Click(v->spinSkipButton.Get());
    EXPECT_EQ(p.Money(), 480);
    EXPECT_TRUE(p.s.Ctx().log.Contains("money_EarnSpinOffer"));
}

TEST(VictoryPanel, WithTheVictoryScreenSwitchedOffTheNextLevelLoadsThreeSecondsLaterWithoutAnAd) {
    Panel p(5, 3);
    Base::CheatPanel::CheatPanelSettings::DisableVictoryScreen = true;
    p.Win();
    const int before = p.loader->SceneHandle().SceneId();
    p.s.Step(170);
    EXPECT_EQ(p.loader->SceneHandle().SceneId(), before);
    ASSERT_TRUE(p.RunUntilLoadBegins());
    EXPECT_EQ(p.StoredLevel(), 6);
    EXPECT_FALSE(p.s.Ctx().log.Contains("[Zorvik] Showing interstitial"));
    Base::CheatPanel::CheatPanelSettings::DisableVictoryScreen = false;
}

// The defeat screen's ways on, on the same tiny game: skip raises the stored level and loads the
// next one after an interstitial; continue shows its ad and then plays the level again; whichever is
// tapped first is the only one.
TEST(DefeatScreen, SkipRaisesTheStoredLevelAndLoadsTheNextOne) {
    Panel p(5, 0);
    p.hud->SkipLevel();
    p.hud->SkipLevel();
    p.hud->ContinueWithAd();
    p.hud->ResetScene();
    EXPECT_EQ(p.StoredLevel(), 6);
    ASSERT_TRUE(p.RunUntilLoadBegins());
    EXPECT_EQ(p.StoredLevel(), 6);
    EXPECT_TRUE(p.s.Ctx().log.Contains("[Zorvik] Showing interstitial"));
    EXPECT_EQ(p.loader->SelectedLevel(), p.loader->GetLevel(6));
}

TEST(DefeatScreen, SkippingTheThirdLevelOpensTheStandsAsWinningItWould) {
    Panel p(1, 0); // the third level
    ASSERT_FALSE(p.s.Ctx().store->HasKey("Tutorial"));
    p.hud->SkipLevel();
    EXPECT_TRUE(p.s.Ctx().store->HasKey("Tutorial"));
    EXPECT_EQ(p.StoredLevel(), 2);
}

TEST(DefeatScreen, ContinueShowsItsAdThenPlaysTheLevelAgain) {
    Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
    sdk.closeDelayFrames = 20;
    Panel p(5, 0, 0.5f, 0.0f, sdk);
    const auto level = p.loader->SelectedLevel();
    p.hud->ContinueWithAd();
    p.hud->SkipLevel(); // tapped while the ad is up: too late
    p.s.Step(5);
    EXPECT_TRUE(p.s.Ctx().log.Contains("[Zorvik] Showing interstitial"));
    ASSERT_TRUE(p.RunUntilLoadBegins());
    EXPECT_EQ(p.StoredLevel(), 5);
    EXPECT_EQ(p.loader->SelectedLevel()->scene.id, level->scene.id);
    EXPECT_EQ(p.Money(), 0);
}

} // namespace
