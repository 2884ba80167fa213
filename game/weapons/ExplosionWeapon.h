#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The dynamite: it takes no targets and blows up on its own timer every `cooldown` seconds of the
// running level, whether or not characters are near. A blow-up creates `explosion` at the model,
// shrinks the model away, and grows the blast sphere to smashImpulseRadius over 0.25 s; every
// character it touches gets a "Bomb" request of 1 (one hit per tick; the weapon's damage is not used)
// and is knocked away with the push × smashImpulseMultiplayer (0 or less, a missing one, means 1).
// The model grows back cooldown × 0.5 after the blast. Sounds "Dynamite_start" when armed and
// "Dynamite_end" at each blast. A cooldown ≤ 0 is refused (logged): the dynamite never blows up
// rather than every frame.
class ExplosionWeapon : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Bomb";
    static constexpr float BlastDamage = 1.0f;
    static constexpr float BlastSeconds = 0.25f;
    static constexpr float AppearDelay = 0.5f;
    static constexpr float RestRadius = 0.1f;

    float smashImpulseRadius = 0.0f;
    Engine::Handle<Engine::SphereCollider> collider;
    std::shared_ptr<const Engine::ObjectTemplate> explosion;
    Engine::Handle<Engine::GameObject> renderer;
    float smashImpulseMultiplayer = 1.0f;

    float Countdown() const { return _t; }
    DeathEffects::KnockAwayShape Shape() const;

    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<ExplosionWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("smashImpulseRadius", &ExplosionWeapon::smashImpulseRadius)
            .Field("collider", &ExplosionWeapon::collider)
            .Field("explosion", &ExplosionWeapon::explosion)
            .Field("renderer", &ExplosionWeapon::renderer)
            .Field("smashImpulseMultiplayer", &ExplosionWeapon::smashImpulseMultiplayer);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}
    void PostUpdate() override;

private:
    void BlowUp();
    // Posts a sound on the dynamite unless it is being destroyed.
    void Sound(const char* name);

    float _t = 0.0f;
    bool _armed = false;
    Engine::Vector3 _startScale = Engine::Vector3::One();
};

} // namespace Weapons
