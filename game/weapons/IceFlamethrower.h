#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Task.h"
#include "game/characters/Guid.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

#include <vector>

namespace Weapons {

// The ice flamethrower: drops in (its `root`), takes random targets, turns to face them, and per
// shot breathes its flame: its box trigger is on while the flame plays (at most MaxFlameSeconds, so a
// looping flame cannot hold it on for ever). At every physics step each character inside the box
// that is not waiting already is listed, and immutableTime later (if still alive and active) gets a
// "Stonehead" request of 0.25 (not one hit per tick; the weapon's damage is not used) and a 3 s freeze
// unless it was ever frozen; the list drops it then whatever became of it. So a character in the
// flame takes 0.25 about every immutableTime.
class IceFlamethrower : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Stonehead";
    static constexpr float BurnDamage = 0.25f;
    static constexpr float FreezeSeconds = 3.0f;
    static constexpr float MaxFlameSeconds = 3.0f;

    Engine::Handle<Engine::ParticleSystem> flame;
    Engine::Handle<Engine::Transform> root;
    float immutableTime = 0.1f;

    const std::vector<CharactersLogic::Guid>& Waiting() const { return _charactersInList; }

    // The fire burst with "Stonehead".
    void Die(CharactersLogic::CharacterController& character) override;
    void FixedUpdate() override;

    static void Fields(Engine::FieldTable<IceFlamethrower>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("flame", &IceFlamethrower::flame)
            .Field("root", &IceFlamethrower::root)
            .Field("immutableTime", &IceFlamethrower::immutableTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;

private:
    Engine::Task Breathe();

    std::vector<CharactersLogic::Guid> _charactersInList;
    Engine::Handle<Engine::BoxCollider> _box;
    Engine::TaskHandle _breath;
};

} // namespace Weapons
