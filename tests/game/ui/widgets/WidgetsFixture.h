#pragma once

// A started level loader of a tiny game (eight regular levels, the loop from the second), for the HUD
// widget and cheat panel tests: levels are chosen through the store's "GameLevel", and level records
// are flagged in memory (boss, weapon unlock, special) where a test needs them.

#include "GameScenario.h"
#include "TinyGame.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/startup/LevelLoader.h"

#include <gtest/gtest.h>

namespace WidgetsTest {

struct StartedGame {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Engine::SceneHandle start;
    LevelsData::LevelLoader* loader = nullptr;

    static constexpr int Levels = 8;
    static constexpr int LoopStart = 2;

    explicit StartedGame(int gameLevel = 0) : s(7) {
        Testing::WriteTinyGame(folder, Levels, LoopStart);
        Engine::Context& ctx = s.Ctx();
        Base::RegisterGameTypes(ctx.types);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        ctx.store->SetInt("GameLevel", gameLevel);
        start = ctx.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
        EXPECT_TRUE(s.UpdateUntil(600, [&] {
            return LevelsData::LevelLoader::Loader && LevelsData::LevelLoader::Loader->SceneHandle().IsDone();
        }));
        loader = LevelsData::LevelLoader::Loader.Get();
    }

    // The loader's Level (stored index + 1) from now on.
    void SetLevel(int level) { s.Ctx().store->SetInt("GameLevel", level - 1); }
    LevelsData::Level& Record(int catalogueIndex) { return *loader->selectedLevelsData->Get(catalogueIndex); }
    // Seconds of 1/60 s frames.
    void Run(float seconds) { s.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

} // namespace WidgetsTest
