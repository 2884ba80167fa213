#pragma once

// A tiny level built in code for the crowd tests: a roster, a spawner that only carries the level's
// spawn count, a totem target far from the crowd, and characters as plain objects with a
// CharacterController, each registered with the roster as the spawner registers them.

#include "GameScenario.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterSpawner.h"
#include "game/characters/CharactersBase.h"

#include <memory>
#include <vector>

namespace CrowdTest {

using CharactersLogic::CharacterController;
using CharactersLogic::CharactersBase;

// The plain death of weapons: ClassicDeath with the caller's name.
inline CharacterController::DeathCallback Classic(const std::string& caller) {
    return [caller](CharacterController& c) { c.ClassicDeath(caller); };
}

struct Crowd {
    Testing::GameScenario s;
    CharactersBase* roster = nullptr;
    Engine::Transform* target = nullptr;
    std::vector<CharacterController*> characters;
    int wins = 0;
    int losses = 0;

    explicit Crowd(int count, Engine::Vector3 targetPosition = {0, 0, 100},
                   Platform::ZorvikSdkSettings sdkSettings = Testing::GameScenario::ImmediateSdk())
        : s(12345, std::move(sdkSettings)) {
        auto* spawner = s.Create("Spawner")->AddComponent<AreaSpawner::CharacterSpawner>();
        spawner->autoSpawn = false;
        spawner->level = std::make_shared<LevelsData::Level>();
        spawner->level->spawnUnits.push_back({nullptr, count});
        target = &s.Create("Totem")->GetTransform();
        target->SetPosition(targetPosition);
        roster = s.Create("Roster")->AddComponent<CharactersBase>();
        roster->target = target;
        for (int i = 0; i < count; ++i)
            characters.push_back(Add());
        s.Step(); // every Start: the roster's counter, the characters' roster and OnStart listeners
        roster->OnWin.AddListener([this] { ++wins; });
        roster->OnLose.AddListener([this] { ++losses; });
    }

    CharacterController* Add() {
        Engine::GameObject* go = s.Create("Character");
        go->AddComponent<Engine::CapsuleCollider>();
        auto* c = go->AddComponent<CharacterController>();
        c->Guid = CharactersLogic::Guid::NewGuid(s.Ctx().random);
        go->SetName(c->Guid.ToString());
        roster->Characters[c->Guid] = c;
        c->applyDamageListener = roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
        return c;
    }

    void Kill(CharacterController* c) { c->Damage("Knife", Classic("Knife"), true, 1000.0f); }
};

} // namespace CrowdTest
