#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

namespace Weapons {

// A bomb of the bomber. Its collider (a trigger, disabled in the template) is the blast: Explode
// enables it, hides the bomb's model, plays and detaches the explosion, and destroys the bomb 0.15 s
// later; every character the blast touches meanwhile gets a "Bomber" damage request, one hit per
// tick, and is knocked away.
class BombersBomb : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Bomber";
    static constexpr float LifeAfterExplosion = 0.15f;

    Engine::Handle<Engine::Collider> collider;
    // The bomb's model, hidden by the explosion (the content field "Renderer").
    Engine::Handle<Engine::GameObject> renderer;
    Engine::Handle<Engine::ParticleSystem> explosion;

    void Explode();
    // The knock-away death with this bomb's collider.
    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<BombersBomb>& t) {
        t.Inherit<BulletBehaviour>()
            .Field("collider", &BombersBomb::collider)
            .Field("Renderer", &BombersBomb::renderer)
            .Field("explosion", &BombersBomb::explosion);
    }
};

} // namespace Weapons
