// Checks the start-up and level selection on a tiny fixture game: the start-up from an empty store to
// the tutorial (keys written, bar filled, screen gone), the catalogue chosen by the remote flags, the
// loop rule past the end of the level list, level up and down, bonus levels, restarts and their
// level status, and a load requested while another is under way.
#include "game/startup/LevelLoader.h"

#include "ContentFolder.h"
#include "GameScenario.h"
#include "TinyGame.h"
#include "game/common/GameTypes.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/OnScreenLoading.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>

namespace {

using LevelsData::LevelLoader;

struct Game {
    explicit Game(Platform::ZorvikSdkSettings sdk = SdkStartingOverFrames(), int levels = 5,
                  int loopStart = 2)
        : s(11, sdk) {
        Testing::WriteTinyGame(folder, levels, loopStart);
        Base::RegisterGameTypes(s.Ctx().types);
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        s.Ctx().assets.SetLoadFrames(2);
    }
    static Platform::ZorvikSdkSettings SdkStartingOverFrames() {
        Platform::ZorvikSdkSettings settings;
        settings.initFrames = 6;
        return settings;
    }
    // Loads the start scene and runs until the first level scene is in.
    LevelLoader& Start() {
        start = s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
        EXPECT_TRUE(s.UpdateUntil(600, [&] {
            LevelLoader* l = LevelLoader::Loader.Get();
            return l && l->SceneHandle().IsDone();
        }));
        return *LevelLoader::Loader;
    }
    std::string LevelScene() const { return LevelLoader::Loader->SceneHandle().SceneName(); }
    bool RunUntilLoaded() {
        // A released handle reads done too: wait for the new load's handle.
        return s.UpdateUntil(600, [&] {
            const auto& h = LevelLoader::Loader->SceneHandle();
            return h.IsValid() && h.IsDone();
        });
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (auto& r : const_cast<Testing::GameScenario&>(s).Ctx().log.Records())
            n += r.text == text;
        return n;
    }

    // Declared before the scenario and so destroyed after it: the content folder outlasts
    // everything that may read from it.
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Engine::SceneHandle start;
};

TEST(LevelLoader, StartUpFromAnEmptyStoreFillsTheBarAndLoadsTheTutorial) {
    Game g;
    std::vector<float> bar;
    // Loads the scene by hand instead of calling Start, because the bar has to be sampled on every
    // update from the first one on.
    g.start = g.s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
    bool began = false;
    ASSERT_TRUE(g.s.UpdateUntil(600, [&] {
        // The screen's instance is empty before the start scene is in, hence the test on the
        // pointer.
        if (auto* screen = Base::OnScreenLoading::Instance.Get()) bar.push_back(screen->Progress());
        // The predicate runs on each update; began keeps it from adding a listener every time.
        if (LevelLoader* l = LevelLoader::Loader.Get(); l && !began) {
            began = true;
            l->onGameBegan.AddListener([] {});
        }
        return LevelLoader::Loader && LevelLoader::Loader->SceneHandle().IsDone();
    }));
    LevelLoader& loader = *LevelLoader::Loader;
    // Level() is one more than the stored index, and an absent index counts as -1, so the tutorial
    // is level 0.
    EXPECT_EQ(loader.Level(), 0);
    EXPECT_EQ(g.LevelScene(), "tutorial_regular");
    auto& store = *g.s.Ctx().store;
    EXPECT_EQ(store.GetInt("money"), 30);
    EXPECT_EQ(store.GetInt("weapon_lastUnlockLevel"), 1);
    EXPECT_EQ(store.GetString("version"), g.s.Ctx().app.Version());
    EXPECT_FLOAT_EQ(store.GetFloat("weapon_knife"), 1.0f);
    // Start-up leaves the index unwritten; the first LevelUp stores 0.
    EXPECT_FALSE(store.HasKey("GameLevel"));
    EXPECT_EQ(loader.Money().MoneyAmount(), 30);
    EXPECT_TRUE(g.s.Ctx().log.Contains("Releasing memory")); // level 0: 0 mod 5 is 0
    EXPECT_TRUE(g.s.Sdk().IsBannerVisible());
    EXPECT_EQ(g.s.Sdk().AnalyticsLines().front(), R"({"call":"BannerShow"})");

    // The bar rose to a third while the SDK started, to half while templates loaded, then to full;
    // the screen removes itself half a second after the level is in.
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_TRUE(g.s.UpdateUntil(120, [] { return !Base::OnScreenLoading::Instance; }));
    // Sampling ended as soon as the level scene was in, so the last sample need not be 1. Past
    // half is enough to show that the final stretch had begun.
    EXPECT_GT(bar.back(), 0.5f);
    // The loader survives the level load; the start scene's loading screen is gone.
    EXPECT_TRUE(LevelLoader::Loader);
}

TEST(LevelLoader, CatalogueFollowsTheRemoteFlags) {
    struct Case {
        int harder, extended;
        const char* tutorial;
    };
    // The last row sets both flags: Harder wins over ExtendedEdition.
    for (Case c : {Case{0, 0, "tutorial_regular"}, Case{1, 0, "tutorial_hard"},
                   Case{0, 1, "tutorial_extended"}, Case{1, 1, "tutorial_hard"}}) {
        Platform::ZorvikSdkSettings sdk = Game::SdkStartingOverFrames();
        sdk.remoteConfig.Harder = c.harder;
        sdk.remoteConfig.ExtendedEdition = c.extended;
        Game g(sdk);
        g.Start();
        EXPECT_EQ(g.LevelScene(), c.tutorial) << c.harder << c.extended;
    }
}

TEST(LevelLoader, AStoredLevelIsContinued) {
    Game g;
    // Stored before Start, because the loader picks its first level during start-up. Index 3 gives
    // the scene level_3 and the displayed level 4.
    g.s.Ctx().store->SetInt("GameLevel", 3);
    LevelLoader& loader = g.Start();
    EXPECT_EQ(loader.Level(), 4);
    EXPECT_EQ(g.LevelScene(), "level_3");
}

// Below 50 the index is unchanged. The rows beyond fit (current mod 40) + 9, where 40 is 50 levels
// less the loop start of 10, and 9 is the loop start less one: 79 gives 39 + 9 = 48, and 80 wraps
// to 0 + 9 = 9. The last level, 49, is not repeated.
TEST(LevelLoader, LoopRuleRepeatsTheLevelsFromTheLoopStartButNotTheLast) {
    Game g(Game::SdkStartingOverFrames(), 50, 10);
    LevelLoader& loader = g.Start();
    struct Case {
        int current, index;
    };
    for (Case c : {Case{0, 0}, Case{49, 49}, Case{50, 19}, Case{79, 48}, Case{80, 9}, Case{89, 18}})
        EXPECT_EQ(loader.GetNextLevelIndex(c.current), c.index) << c.current;
    EXPECT_TRUE(g.s.Ctx().log.Contains("Getting index from levelIndex: 80"));
}

TEST(LevelLoader, WinningTheTutorialLevelsUpAndLoadsTheFirstLevel) {
    Game g;
    LevelLoader& loader = g.Start();
    loader.LevelUp();
    // LevelUp only moves the stored index; the scene changes with the LoadNext that follows.
    EXPECT_EQ(g.s.Ctx().store->GetInt("GameLevel"), 0);
    loader.LoadNext(false);
    ASSERT_TRUE(g.RunUntilLoaded());
    EXPECT_EQ(g.LevelScene(), "level_0");
    EXPECT_EQ(loader.Level(), 1);
    // With an interstitial the level loads once the ad closes.
    loader.LevelUp();
    loader.LoadNext(true);
    EXPECT_EQ(g.LevelScene(), "level_0"); // the ad is on screen
    // RunUntilLoaded would return at once here, since the handle of level_0 stays valid and done
    // while the ad is open. Waiting for the new name as well avoids that.
    ASSERT_TRUE(
        g.s.UpdateUntil(600, [&] { return g.LevelScene() == "level_1" && loader.SceneHandle().IsDone(); }));
    EXPECT_TRUE(g.s.Ctx().log.Contains("[Zorvik] Showing interstitial"));
}

TEST(LevelLoader, BonusLevelsLeaveTheStoredIndexAlone) {
    Game g;
    LevelLoader& loader = g.Start();
    // An index into the special list, counted from zero: 1 is the second of the two entries.
    loader.LoadSpecial(1);
    ASSERT_TRUE(g.RunUntilLoaded());
    EXPECT_TRUE(loader.IsBonusLevel);
    EXPECT_TRUE(loader.IsSpecialLevelSelected());
    EXPECT_EQ(loader.LastSelectedSpecial(), 1);
    loader.LevelUp();
    loader.UnLevelUp();
    // Checks for the key and not its value: a LevelUp undone by UnLevelUp would restore the number
    // but leave the key behind.
    EXPECT_FALSE(g.s.Ctx().store->HasKey("GameLevel"));
    EXPECT_FLOAT_EQ(loader.SpecialLevels(), 2.0f);
    loader.LoadNext(false); // back to the regular sequence
    // The flag is cleared within LoadNext, before the regular level has loaded.
    EXPECT_FALSE(loader.IsBonusLevel);
}

TEST(LevelLoader, RestartingTheTutorialResetsTheLevelStatusEachTimeARegularLevelKeepsIt) {
    Game g;
    LevelLoader& loader = g.Start();
    // Start-up may have logged resets already, so the test compares against this count.
    const int before = g.LogCount("[Zorvik] Reset level status");
    loader.ResetSettings(true);
    ASSERT_TRUE(g.RunUntilLoaded());
    loader.ResetSettings(true);
    ASSERT_TRUE(g.RunUntilLoaded());
    EXPECT_EQ(g.LogCount("[Zorvik] Reset level status"), before + 2);

    // Writing the store and then calling ResetSettings(true) selects another level without going
    // through LevelUp.
    g.s.Ctx().store->SetInt("GameLevel", 1);
    loader.ResetSettings(true);
    ASSERT_TRUE(g.RunUntilLoaded());
    // Moves the status to fail_restart, so that an unwanted reset would show.
    ZorvikBridge::ZorvikBridge::TrackLevelFailed(2);
    // Counted after level 1 was selected, so a reset caused by that selection is left out.
    const int afterSelect = g.LogCount("[Zorvik] Reset level status");
    loader.ResetSettings(true); // the same level object: the status stays fail_restart
    ASSERT_TRUE(g.RunUntilLoaded());
    EXPECT_EQ(g.LogCount("[Zorvik] Reset level status"), afterSelect);
    EXPECT_EQ(ZorvikBridge::ZorvikBridge::currentLevelStatus, ZorvikBridge::LevelStatus::fail_restart);
}

TEST(LevelLoader, ALoadRequestedWhileOneIsUnderWayIsDropped) {
    Game g;
    LevelLoader& loader = g.Start();
    // A longer load leaves frames in which it can be caught halfway.
    g.s.Ctx().assets.SetLoadFrames(5);
    g.s.Ctx().store->SetInt("GameLevel", 0);
    loader.ResetSettings(true);
    ASSERT_TRUE(g.s.UpdateUntil(60, [&] {
        float p = loader.SceneHandle().PercentComplete();
        // Strictly between 0 and 1: the load has begun and is not finished, which is the state in
        // which a second request is dropped.
        return loader.SceneHandle().IsValid() && p > 0.0f && p < 1.0f;
    }));
    g.s.Ctx().store->SetInt("GameLevel", 2);
    loader.ResetSettings(true); // selects level 2, but its load is dropped
    // The wait ends with the first load. Had the second request been queued or had it replaced the
    // first, the scene would be level_2.
    ASSERT_TRUE(g.RunUntilLoaded());
    EXPECT_EQ(g.LevelScene(), "level_0");
}

TEST(LevelLoader, CharacterGroupsPreloadBeforeTheScene) {
    Game g;
    g.s.Ctx().store->SetInt("GameLevel", 0);
    LevelLoader& loader = g.Start();
    ASSERT_TRUE(loader.SelectedLevel());
    auto group = loader.SelectedLevel()->spawnUnits.at(0).Group;
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->IsLoaded());
    // The result is read without stepping, which works because the group was preloaded.
    EXPECT_TRUE(group->Next(g.s.Ctx()).Result());
    // The level has a single spawn entry with a Count of 3.
    EXPECT_EQ(loader.SelectedLevel()->SpawnCount(), 3);
}

TEST(LevelLoader, ContentCheckRejectsBrokenCatalogues) {
    struct Case {
        const char* name;
        int levels, loopStart;
        const char* message;
    };
    for (Case c : {Case{"loop at the count", 3, 3, "expected 1 to 2"},
                   Case{"loop at zero", 3, 0, "expected 1 to 2"}, Case{"no levels", 0, 1, "has no levels"}}) {
        Testing::ContentFolder folder;
        Testing::GameScenario s;
        Testing::WriteTinyGame(folder, c.levels, c.loopStart);
        Base::RegisterGameTypes(s.Ctx().types);
        ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
        auto result = s.Ctx().content.LoadScene("scenes/start");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
    }
}

} // namespace

namespace {

// A stored level index out of range reads as the nearest valid one and a level up saturates there,
// instead of wrapping to INT_MIN (saved so) or showing the tutorial as "level -1"; one of another type
// sends the player to the tutorial with a warning and stays in the store under "GameLevel.invalid".
TEST(LevelLoader, AStoredLevelOutOfRangeOrOfAnotherTypeIsReadSafelyAndKept) {
    constexpr int Max = std::numeric_limits<int>::max();
    {
        Game g;
        g.s.Ctx().store->SetInt("GameLevel", Max);
        LevelLoader& loader = g.Start();
        EXPECT_EQ(loader.Level(), Max - 1);
        loader.LevelUp();
        EXPECT_EQ(g.s.Ctx().store->GetInt("GameLevel"), Max - 2);
        EXPECT_EQ(loader.Level(), Max - 1);
        EXPECT_TRUE(g.s.Ctx().log.Contains("preferences: 'GameLevel' holds 2147483647, outside -1 to "
                                           "2147483645: read and saved as 2147483645"));
    }
    {
        Game g;
        g.s.Ctx().store->SetInt("GameLevel", -7);
        LevelLoader& loader = g.Start();
        EXPECT_EQ(loader.Level(), 0);
        EXPECT_EQ(g.LevelScene(), "tutorial_regular");
        loader.UnLevelUp();
        EXPECT_EQ(g.s.Ctx().store->GetInt("GameLevel"), -1);
    }
    for (const bool asText : {true, false}) {
        Game g;
        if (asText)
            g.s.Ctx().store->SetString("GameLevel", "abc");
        else
            g.s.Ctx().store->SetFloat("GameLevel", 1.5f);
        LevelLoader& loader = g.Start();
        EXPECT_EQ(loader.Level(), 0);
        EXPECT_TRUE(g.s.Ctx().log.Contains("preferences: 'GameLevel' holds the"));
        loader.LevelUp();
        EXPECT_EQ(g.s.Ctx().store->GetInt("GameLevel"), 0);
        const auto kept = g.s.Ctx().store->Get("GameLevel.invalid");
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->ToString(), asText ? "abc" : "1.5");
    }
}

} // namespace
