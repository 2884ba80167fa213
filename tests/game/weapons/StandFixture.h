#pragma once

// A level's stand area built in code for the stand tests: the crowd's roster, a main camera looking
// down at a row of stands (box colliders on the layer "Stand", tagged "SelectableStand"), each with
// one mount carrying "knife" and "cannon", whose templates per level are tiny files of a content
// folder ("Knife0" .. "Knife5", each with an animator). A level loader that never starts gives the
// current level from the store.

#include "../characters/CrowdFixture.h"
#include "ContentFolder.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/startup/LevelLoader.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"
#include "game/weapons/WeaponsProgression.h"

#include <memory>
#include <string>
#include <vector>

namespace StandTest {

using Weapons::WeaponsControl::WeaponController;
using Weapons::WeaponsControl::WeaponElement;
using Weapons::WeaponsControl::WeaponsManager;

constexpr int StandLayer = 8;

inline void WriteWeaponTemplates(const Testing::ContentFolder& folder) {
    for (const char* weapon : {"knife", "cannon"})
        for (int level = 0; level < 6; ++level) {
            std::string name = std::string(weapon) + std::to_string(level);
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
            folder.Write("templates/" + std::string(weapon) + "_" + std::to_string(level) + ".json",
                         R"({"name": ")" + name + R"(", "components": [{"type": "Animator"}]})");
        }
}

struct Stands : CrowdTest::Crowd {
    Testing::ContentFolder folder;
    LevelsData::LevelLoader* loader = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<WeaponsManager*> stands;

    // `level` is the level number (0 while the tutorial is current).
    explicit Stands(int level) : Crowd(2) {
        Engine::Context& ctx = s.Ctx();
        WriteWeaponTemplates(folder);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        ctx.layers.Define(StandLayer, "Stand");
        ctx.store->SetInt("GameLevel", level - 1);
        loader = s.Create("Loader")->AddComponent<LevelsData::LevelLoader>();
        loader->SetEnabled(false); // never starts: only its level number is used
        LevelsData::LevelLoader::Loader = loader;

        Engine::GameObject* cam = s.Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Camera>();
        cam->GetTransform().SetPosition({0, 12, -12});
        cam->GetTransform().LookAt({0, 0, 0});
    }

    WeaponsManager* AddStand(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* go = s.Create(name);
        go->SetTag(std::string(WeaponController::SelectableTag));
        go->SetLayer(StandLayer);
        go->GetTransform().SetPosition(position);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
        Engine::GameObject* mount = s.Create("Mount", &go->GetTransform());
        mount->GetTransform().SetLocalEulerAngles({20, 45, 0});
        s.Create("Column Shine", &mount->GetTransform());
        auto* stand = go->AddComponent<WeaponsManager>();
        for (const char* weapon : {"knife", "cannon"}) {
            WeaponElement element;
            element.Name = weapon;
            element.Weapon = mount;
            for (int level = 0; level < 6; ++level)
                element.WeaponsTemplates.emplace_back("templates/" + std::string(weapon) + "_" +
                                                      std::to_string(level));
            stand->weapons.push_back(element);
        }
        stands.push_back(stand);
        return stand;
    }

    // The controller, created after the stands as a scene builds it (it collects them).
    WeaponController* AddController() {
        auto* controller = s.Create("WeaponController")->AddComponent<WeaponController>();
        controller->charactersBase = roster;
        controller->PrefixToNameDictionary["knife"] = "Knife";
        controller->PrefixToNameDictionary["cannon"] = "Cannon";
        return controller;
    }

    void Tap(const WeaponsManager& stand) {
        const Engine::Vector3 p = camera->WorldToScreenPoint(stand.GetTransform().Position());
        s.Ctx().input.InjectTap({p.x, p.y});
    }

    // A catalogue of the named weapons, all unlocked, as the loader would have loaded it.
    void UnlockWeapons(const std::vector<const char*>& names) {
        auto* progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
        for (const char* name : names) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = name;
            progression->weaponsOriginal.push_back(w);
            s.Ctx().store->SetFloat(std::string("weapon_") + name, 1.0f);
        }
        progression->LoadProgression();
    }
};

} // namespace StandTest
