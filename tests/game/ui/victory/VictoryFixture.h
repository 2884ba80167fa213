#pragma once

// A won level of a tiny game for the victory tests: a started level loader (with its money, at a
// stored level), a roster with the lives left, a catalogue of the knife and a cannon still to unlock,
// and the HUD that restarts levels. Helpers build buttons and rewarded buttons in code.

#include "GameScenario.h"
#include "TinyGame.h"
#include "engine/ui/Button.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/weapons/WeaponsProgression.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace VictoryTest {

struct WonLevel {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Engine::SceneHandle start;
    LevelsData::LevelLoader* loader = nullptr;
    CharactersLogic::CharactersBase* roster = nullptr;
    Weapons::WeaponsProgression* progression = nullptr;
    UI::UIController* hud = nullptr;

    // Stored level `gameLevel`, `lives` left, the cannon's step `step` and its progress `progress`.
    explicit WonLevel(int gameLevel = 5, int lives = 3, float step = 0.5f, float progress = 0.0f,
                      Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk())
        : s(11, sdk) {
        Testing::WriteTinyGame(folder, 8, 2);
        Engine::Context& ctx = s.Ctx();
        Base::RegisterGameTypes(ctx.types);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        ctx.store->SetInt("GameLevel", gameLevel);
        start = ctx.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
        EXPECT_TRUE(s.UpdateUntil(600, [&] {
            return LevelsData::LevelLoader::Loader && LevelsData::LevelLoader::Loader->SceneHandle().IsDone();
        }));
        loader = LevelsData::LevelLoader::Loader.Get();
        loader->SelectedLevel()->baseMoney = 100.0f;
        loader->Money().SetMoneyDirty(0);
        progression = s.Create("Progression")->AddComponent<Weapons::WeaponsProgression>();
        for (auto [name, unlock] : {std::pair{"knife", 0.0f}, std::pair{"cannon", step}}) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = name;
            w->unlockStep = unlock;
            progression->weaponsOriginal.push_back(w);
        }
        ctx.store->SetFloat("weapon_knife", 1.0f);
        ctx.store->SetFloat("weapon_cannon", progress);
        progression->LoadProgression();
        roster = s.Create("Roster")->AddComponent<CharactersLogic::CharactersBase>();
        roster->SetLives(lives);
        // The HUD restarts the level for the victory.
        hud = s.Create("Hud")->AddComponent<UI::UIController>();
    }

    Engine::GameObject* Add(const std::string& name, Engine::GameObject* parent, bool button = true) {
        Engine::GameObject* go = s.Create(name, &parent->GetTransform());
        if (button) go->AddComponent<Engine::Button>();
        return go;
    }
    UI::RewardedButton* AddRewarded(const std::string& name, Engine::GameObject* parent, const char* place) {
        Engine::GameObject* go = Add(name, parent);
        auto* r = go->AddComponent<UI::RewardedButton>();
        r->adPlace.adPlaceName = place;
        r->button = go->GetComponent<Engine::Button>();
        go->GetComponent<Engine::Button>()->onClick.AddListener(r, [r] { r->OnButtonClick(); });
        return r;
    }
    void Click(Engine::GameObject* go) { go->GetComponent<Engine::Button>()->onClick.Invoke(); }
    int Money() const { return loader->Money().MoneyAmount(); }
    int StoredLevel() { return s.Ctx().store->GetInt("GameLevel", -1); }
    float Progress() { return s.Ctx().store->GetFloat("weapon_cannon", 0.0f); }
    // Runs until another level scene than the one in now has loaded.
    bool RunUntilLoadBegins(int frames = 300) {
        const int before = loader->SceneHandle().SceneId();
        return s.UpdateUntil(frames, [&] {
            const int now = loader->SceneHandle().SceneId();
            return now != -1 && now != before;
        });
    }
};

} // namespace VictoryTest
