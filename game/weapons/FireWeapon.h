#pragma once

#include "game/characters/Guid.h"
#include "game/weapons/WeaponBehaviour.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Weapons {

// A burning zone: its trigger collider hurts each character that enters it once per entry, 0.25 s
// (real time) after the entry, with the weapon's damage. It takes no targets and does nothing when
// its cooldown runs out.
class FireWeapon : public WeaponBehaviour {
public:
    static constexpr float BurnDelay = 0.25f;

    // Characters entered and waiting for their burn.
    const std::vector<CharactersLogic::Guid>& Waiting() const { return _charactersInList; }

    // The fire death: the character's "FireSmash" effect is let go and played, a soft haptic, and the
    // character dies at once. Needs nothing of the weapon, which may be gone by then.
    static void Die(CharactersLogic::CharacterController& character);

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void PostStart() override {}
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}

private:
    std::vector<CharactersLogic::Guid> _charactersInList;
};

} // namespace Weapons
