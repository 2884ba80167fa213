#pragma once

#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

namespace Weapons {

// A ballista arrow: every character whose collider its trigger meets on the way gets a "Balista"
// damage request (not one hit per tick), and the arrow flies on.
class BalistaArrowWeapon : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Balista";

    // The classic death.
    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Weapons
