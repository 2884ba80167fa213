#pragma once

// A tiny battlefield built in code for the weapon tests: the crowd of CrowdFixture.h on a flat
// navigation mesh, the target manager, the "Weapon" and "Ghost" layers, the game's content types
// (for projectile templates written in code), and characters dressed as the weapons expect them:
// tagged "Character", on the mesh, with a navigation agent, a kinematic rigid body and a "Flesh"
// effect.

#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ParticleSync.h"
#include "game/common/GameTypes.h"
#include "game/weapons/TargetManager.h"
#include "tests/game/characters/CrowdFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace WeaponTest {

using CharactersLogic::CharacterController;
using Engine::Vector3;

constexpr int WeaponLayer = 9;
constexpr int GhostLayer = 10;

// A template made from JSON text, as content would load it.
inline std::shared_ptr<const Engine::ObjectTemplate> Template(const std::string& json) {
    return std::make_shared<const Engine::ObjectTemplate>("", "test template", nlohmann::json::parse(json));
}

// A stopped effect under `parent` that plays only when told.
inline Engine::ParticleSystem* Effect(Testing::GameScenario& s, const std::string& name,
                                      Engine::Transform& parent) {
    auto* effect = s.Create(name, &parent)->AddComponent<Engine::ParticleSystem>();
    effect->playOnAwake = false;
    effect->looping = false;
    effect->duration = 5.0f;
    effect->rateOverTime = 1.0f;
    return effect;
}

struct Arena {
    CrowdTest::Crowd crowd;
    Testing::GameScenario& s;
    Weapons::TargetManager* targets = nullptr;

    // `count` characters, all at the origin until Place moves them.
    explicit Arena(int count, Platform::ZorvikSdkSettings sdkSettings = Testing::GameScenario::ImmediateSdk())
        : crowd(count, {0, 0, 100}, std::move(sdkSettings)), s(crowd.s) {
        Base::RegisterGameTypes(s.Ctx().types);
        s.Ctx().layers.Define(WeaponLayer, "Weapon");
        s.Ctx().layers.Define(GhostLayer, "Ghost");
        Engine::NavMeshGeometry field;
        field.AddBox({0, -0.5f, 0}, {60, 1, 60});
        Engine::NavMeshBuildResult mesh = Engine::NavMeshBuilder::Build(field, {});
        EXPECT_TRUE(mesh) << mesh.error;
        s.Ctx().navigation.SetMesh(mesh.mesh);
        targets = s.Create("Targets")->AddComponent<Weapons::TargetManager>();
    }

    CharacterController& operator[](std::size_t i) { return *crowd.characters.at(i); }

    // Dresses character i and puts it at `position` facing `forward`.
    CharacterController&
    Place(std::size_t i, Vector3 position, Vector3 forward = Vector3::Forward(),
          CharactersLogic::CharacterFamily family = CharactersLogic::CharacterFamily::Robot) {
        CharacterController& c = (*this)[i];
        Engine::GameObject& go = c.GetGameObject();
        go.SetTag("Character");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetForward(forward);
        c.family = family;
        auto* body = go.AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        c.rigidbody = body;
        auto* agent = go.AddComponent<Engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->updateRotation = false;
        c.agent = agent;
        auto* sync = go.AddComponent<CharactersLogic::ParticleSync>();
        sync->particles.push_back({"Flesh", Effect(s, "Flesh", go.GetTransform())});
        c.particleSync = sync;
        return c;
    }

    // Starts the level: the weapons act and the damage tick runs from the next frame on.
    void Start() { crowd.roster->StartMovement(); }

    // The character's world velocity after the physics step that follows its knock-away.
    static Vector3 Thrown(Testing::GameScenario& s, CharacterController& c) {
        Engine::Rigidbody* body = c.rigidbody.Get();
        EXPECT_TRUE(body);
        if (!body) return {};
        EXPECT_TRUE(s.UpdateUntil(10, [&] { return body->Velocity().y > 1.0f; }));
        return body->Velocity();
    }

    template <typename T> int Count() {
        return static_cast<int>(s.Ctx().world.FindObjectsOfType<T>(true).size());
    }
};

// The push a knock-away gives, before the step's gravity: (17, 25, 17) × forward with height 50,
// or mirrored (x → −(x + 4), height 52) on the left of the blast.
inline void ExpectPush(Vector3 velocity, Vector3 push) {
    EXPECT_NEAR(velocity.x, push.x, 0.3f);
    EXPECT_NEAR(velocity.y, push.y, 0.5f);
    EXPECT_NEAR(velocity.z, push.z, 0.3f);
}

// A knocked-away character: no agent, a dynamic body, out of the "Character" tag, on "Ghost".
inline void ExpectKnockedAway(CharacterController& c) {
    EXPECT_FALSE(c.active);
    EXPECT_FALSE(c.agent.IsAlive());
    ASSERT_TRUE(c.rigidbody);
    EXPECT_FALSE(c.rigidbody->IsKinematic());
    EXPECT_EQ(c.GetGameObject().Tag(), "Untagged");
    EXPECT_EQ(c.GetGameObject().Layer(), GhostLayer);
}

// A controller built in code: Idle loops; the trigger `trigger` (when given) plays Fire once and
// returns to Idle; `event` is called `eventTime` into Fire (Fire loops for ever without a trigger).
inline std::shared_ptr<Engine::AnimatorController> FiringController(const std::string& event, float eventTime,
                                                                    const std::string& trigger = "") {
    using namespace Engine;
    auto c = std::make_shared<AnimatorController>();
    AnimatorState fire;
    fire.name = "Fire";
    fire.clip.length = 0.5f;
    fire.clip.loop = trigger.empty();
    fire.clip.events.push_back({eventTime, event, {}});
    if (trigger.empty()) {
        c->states = {fire};
        c->defaultState = "Fire";
        return c;
    }
    c->parameters = {{trigger, AnimatorParameterType::Trigger}};
    AnimatorTransition back;
    back.destination = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    fire.transitions = {back};
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip.loop = true;
    AnimatorTransition shoot;
    shoot.destination = "Fire";
    shoot.conditions.push_back({AnimatorConditionMode::If, trigger, 0.0f});
    idle.transitions = {shoot};
    c->states = {idle, fire};
    c->defaultState = "Idle";
    return c;
}

} // namespace WeaponTest
