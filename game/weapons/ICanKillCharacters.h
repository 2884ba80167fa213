#pragma once

namespace CharactersLogic {
class CharacterController;
}

namespace Weapons::Interfaces {

// A weapon (or projectile) with its own death effect for the characters it kills: its Die is the
// callback it passes with its damage requests.
class ICanKillCharacters {
public:
    virtual ~ICanKillCharacters() = default;
    virtual void Die(CharactersLogic::CharacterController& character) = 0;
};

} // namespace Weapons::Interfaces
