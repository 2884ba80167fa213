#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

namespace Weapons {

// A rocket of the rocket launcher. Its sphere collider (a trigger, disabled in the template) is the
// blast: Explode detaches and plays the explosion and enables the sphere, and every character the
// sphere then touches gets a "Rocket" damage request, one hit per tick, and is knocked away.
class RocketWeapon : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Rocket";

    Engine::Handle<Engine::SphereCollider> sphere;
    Engine::Handle<Engine::ParticleSystem> explosion;

    void Explode();
    // The knock-away death with this rocket's sphere.
    void Die(CharactersLogic::CharacterController& character) override;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<RocketWeapon>& t) {
        t.Inherit<BulletBehaviour>()
            .Field("sphere", &RocketWeapon::sphere)
            .Field("explosion", &RocketWeapon::explosion);
    }
};

} // namespace Weapons
