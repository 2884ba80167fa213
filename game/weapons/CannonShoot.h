#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

namespace Weapons {

// A cannon shot: the particle effect that the cannon's firing animation creates (through
// AnimationParticleInstancer::InstanceWithCannonSound). It never holds targets; the first of its
// particles to hit a character requests "Cannon" damage and stops the effect, so one shot hits once.
// The rate of fire is the playback speed of the firing animation.
class CannonShoot : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Cannon";

    // The flesh burst with "Cannon".
    void Die(CharactersLogic::CharacterController& character) override;
    void OnParticleCollision(Engine::GameObject& other) override;

    static void Fields(Engine::FieldTable<CannonShoot>& t) {
        t.Inherit<WeaponBehaviour>().Field("part", &CannonShoot::part);
    }

protected:
    // Takes its own effect and moves to the layer "Weapon".
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}

private:
    Engine::Handle<Engine::ParticleSystem> part;
};

} // namespace Weapons
