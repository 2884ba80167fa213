#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

#include <memory>

namespace Weapons {

// The hex projectile: it moves by direction / 12 every rendered frame (so it reaches where its
// target stood in 12 frames) and flies on in a straight line. Every character it touches gets a
// "Hex" request (one hit per tick) of its damage; its collider goes 1 s after the first touch, and a
// projectile that touched nothing goes after MissSeconds. A character it kills becomes a chicken.
class ChickenController : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Hex";
    static constexpr const char* DeathCaller = "Chicken";
    static constexpr float FramesToTarget = 12.0f;
    static constexpr float ColliderSeconds = 1.0f;
    static constexpr float MissSeconds = 4.0f;
    static constexpr float ChickenDrop = 5.0f;
    static constexpr float TurnDelay = 0.5f;
    static constexpr float TurnSeconds = 0.5f;

    std::shared_ptr<const Engine::ObjectTemplate> Chicken;
    Engine::Vector3 direction;
    Engine::Handle<Engine::ParticleSystem> boom;

    // The chicken transform, then the projectile goes.
    void Die(CharactersLogic::CharacterController& character) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // The character turns into a chicken (from `chicken`, 5 units below it with its rotation, which
    // after 0.5 s turns in 0.5 s to a vertical angle of a or 360 − a, a in [50, 100]), its "hex"
    // effect plays, and it dies at once. Needs nothing of the projectile.
    static void Transform(CharactersLogic::CharacterController& character,
                          const std::shared_ptr<const Engine::ObjectTemplate>& chicken);
    // The chicken's final vertical angle for the draws a in [50, 100] and b in [−2, 2].
    static float ChickenAngle(int a, int b) {
        return b <= 0 ? static_cast<float>(a) : 360.0f - static_cast<float>(a);
    }

    static void Fields(Engine::FieldTable<ChickenController>& t) {
        t.Inherit<BulletBehaviour>()
            .Field("Chicken", &ChickenController::Chicken)
            .Field("direction", &ChickenController::direction)
            .Field("boom", &ChickenController::boom);
    }

private:
    Engine::Handle<Engine::Collider> m_collider;
    bool m_destroyed = false;
};

} // namespace Weapons
