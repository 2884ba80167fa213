#pragma once

namespace CharactersLogic {
class CharacterController;
}

namespace Weapons::Interfaces {

// A projectile that leaves a lasting effect on a character: Die when the effect kills it, Disappear
// when the effect ends without killing it.
class ICanPoisonCharacter {
public:
    virtual ~ICanPoisonCharacter() = default;
    virtual void Die(CharactersLogic::CharacterController& character) = 0;
    virtual void Disappear(CharactersLogic::CharacterController& character) = 0;
};

} // namespace Weapons::Interfaces
