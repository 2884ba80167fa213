// Checks the developer panel of debug builds: a level entry stores the level before it as
// "GameLevel" (entry 1 stores -1, so the first level is played), leaves a bonus level and restarts
// into the chosen level; hiding the HUD twice keeps the first saved sizes, showing restores them, and
// the panel itself never shrinks with the HUD; typed numbers that are not decimal integers change
// nothing; the panel opens and closes with the game's time stopped and started; sixty frames a second
// without waiting for a second refresh; wiping the progress empties the store and restarts the game.
#include "game/debug/CheatPanel.h"

#include "../ui/widgets/WidgetsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/startup/SavedProgress.h"
#include "game/ui/UIController.h"

#include <optional>
#include <string_view>

namespace {

using Base::CheatPanel::CheatPanel;
using Base::CheatPanel::CheatPanelSettings;

struct Panel {
    WidgetsTest::StartedGame g;
    UI::UIController* hud = nullptr;
    CheatPanel* panel = nullptr;

    explicit Panel(int gameLevel = 5) : g(gameLevel) {
        hud = g.s.Create("Hud")->AddComponent<UI::UIController>();
        panel = g.s.Create("Panel")->AddComponent<CheatPanel>();
        g.s.Step();
    }
};

TEST(CheatPanel, ALevelEntryStoresTheLevelBeforeItLeavesTheBonusLevelAndRestartsIntoIt) {
    struct Case {
        int entry;
        int stored;
        std::string_view scene;
    };
    for (const Case c : {Case{1, -1, "scenes/tutorial_regular"}, Case{4, 2, "scenes/level_2"}}) {
        Panel p;
        p.g.loader->IsBonusLevel = true;
        const int before = p.g.loader->SceneHandle().SceneId();
        p.panel->SelectLevel(c.entry);
        EXPECT_EQ(p.g.s.Ctx().store->GetInt("GameLevel", 99), c.stored) << c.entry;
        EXPECT_FALSE(p.g.loader->IsBonusLevel);
        EXPECT_EQ(p.g.s.Ctx().time.TimeScale(), 1.0f);
        ASSERT_TRUE(p.g.s.UpdateUntil(300, [&] {
            const int now = p.g.loader->SceneHandle().SceneId();
            return now != -1 && now != before && p.g.loader->SceneHandle().IsDone();
        })) << c.entry;
        EXPECT_EQ(p.g.loader->Level(), c.entry - 1);
        EXPECT_EQ(p.g.loader->SelectedLevel()->scene.id, c.scene) << c.entry;
    }
}

TEST(CheatPanel, HidingTheHudKeepsTheFirstSizesAndNeverShrinksThePanel) {
    Panel p;
    Engine::Transform& hud = p.hud->GetTransform();
    Engine::GameObject* a = p.g.s.Create("A", &hud);
    Engine::GameObject* b = p.g.s.Create("B", &hud);
    b->GetTransform().SetLocalScale({2, 2, 2});
    p.panel->HideUI();
    EXPECT_EQ(a->GetTransform().LocalScale(), Engine::Vector3::Zero());
    EXPECT_EQ(p.panel->GetTransform().LocalScale(), Engine::Vector3::One());
    // A second hide while hidden must not save the zero sizes over the real ones.
    b->GetTransform().SetLocalScale({0, 0, 0});
    p.panel->HideUI();
    EXPECT_EQ(p.panel->tempList.size(), 2u);
    p.panel->ShowUI();
    EXPECT_EQ(a->GetTransform().LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(b->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(p.panel->tempList.empty());
}

TEST(CheatPanel, OnlyDecimalIntegersAreTaken) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    for (const Case c :
         {Case{"250", 250}, Case{"-3", -3}, Case{"0", 0}, Case{"", std::nullopt}, Case{"12a", std::nullopt},
          Case{" 5", std::nullopt}, Case{"99999999999", std::nullopt}, Case{"1.5", std::nullopt}})
        EXPECT_EQ(CheatPanel::ParseInteger(c.text), c.value) << c.text;

    Panel p;
    auto* field = p.g.s.Create("Field")->AddComponent<Engine::Text>();
    p.panel->weaponsCountField = field;
    p.panel->moneyField = field;
    p.g.loader->Money().SetMoneyDirty(40);
    field->text = "3";
    p.panel->SetWeaponsCount();
    p.panel->SetMoney();
    EXPECT_EQ(CheatPanelSettings::WeaponsCount, 3);
    EXPECT_EQ(p.g.loader->Money().MoneyAmount(), 3);
    field->text = "three";
    p.panel->SetWeaponsCount();
    p.panel->SetMoney();
    EXPECT_EQ(CheatPanelSettings::WeaponsCount, 3);
    EXPECT_EQ(p.g.loader->Money().MoneyAmount(), 3);
    p.panel->ResetWeaponsCount();
    EXPECT_EQ(CheatPanelSettings::WeaponsCount, 0);
}

TEST(CheatPanel, OpensWithTimeStoppedAndClosesWithItRunning) {
    WidgetsTest::StartedGame g;
    g.folder.Write("templates/debug/cheat_panel.json",
                   R"({"name": "Panel", "components": [{"type": "CheatPanel"}]})");
    CheatPanel::Toggle(g.s.Ctx());
    ASSERT_TRUE(CheatPanel::Instance);
    EXPECT_TRUE(CheatPanel::Instance->GetGameObject().ActiveSelf());
    EXPECT_EQ(g.s.Ctx().time.TimeScale(), 0.0f);
    g.s.Step(3);
    CheatPanel::Toggle(g.s.Ctx());
    EXPECT_FALSE(CheatPanel::Instance->GetGameObject().ActiveSelf());
    EXPECT_EQ(g.s.Ctx().time.TimeScale(), 1.0f);
}

TEST(CheatPanel, HighFrameRateModeKeepsSixtyFramesOnASixtyHertzDisplay) {
    Panel p;
    p.panel->SetHighFPSMode();
    EXPECT_EQ(p.g.s.Ctx().app.TargetFrameRate(), 60);
    // A count of 2 would wait for every second refresh: 30 frames a second at 60 Hz.
    EXPECT_EQ(p.g.s.Ctx().app.VSyncCount(), 0);
}

TEST(CheatPanel, LookupsOfMissingLevelPartsAreSkipped) {
    // No HUD, no skills bar, no weapon controller: the lists stay empty and the HUD operations do
    // nothing.
    WidgetsTest::StartedGame g;
    auto* panel = g.s.Create("Panel")->AddComponent<CheatPanel>();
    g.s.Step();
    panel->HideUI();
    panel->Victory();
    panel->MakeLevelAsSpecial();
    panel->RestartLevel();
    EXPECT_TRUE(panel->tempList.empty());
}

} // namespace

namespace {

TEST(CheatPanel, ResetProgressEmptiesTheStoreAndRestartsFromTheFirstScene) {
    Panel p;
    Engine::PreferencesStore& store = *p.g.s.Ctx().store;
    store.SetInt("money", 500);
    store.Save();
    const Engine::Handle<LevelsData::LevelLoader> before(p.g.loader);
    p.panel->ResetProgress();
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_FALSE(store.HasKey("GameLevel"));
    EXPECT_FALSE(store.HasPendingChanges()) << "saved";
    // The loader of the first run goes with everything kept across scenes; the start scene makes a new
    // one, which loads the tutorial level of an empty store.
    ASSERT_TRUE(p.g.s.UpdateUntil(600, [&] {
        auto* loader = LevelsData::LevelLoader::Loader.Get();
        return !before && loader && loader->SceneHandle().IsDone();
    }));
    EXPECT_EQ(LevelsData::LevelLoader::Loader->Level(), 0);
    EXPECT_NE(LevelsData::LevelLoader::Loader->Money().MoneyAmount(), 500)
        << "the new run starts with its own";
}

} // namespace
