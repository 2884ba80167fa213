/*
 * Looks up the animator once, at start-up, and reads its current speed for the countdown; Die and
 * Fallback lead to the same shock.
 */
#include "game/weapons/ElectricCannon.h"

#include "engine/core/GameObject.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void ElectricCannon::BeginStartUp() {
    _animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
}

float ElectricCannon::CountdownSpeed() const {
    const Engine::Animator* animator = _animator.Get();
    // With no animator the countdown runs at normal speed, 1.0.
    return animator ? animator->speed : 1.0f;
}

void ElectricCannon::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::TeslaShock(character);
}

CharactersLogic::CharacterController::DeathCallback ElectricCannon::Fallback() const {
    return &DeathEffects::TeslaShock;
}

} // namespace Weapons
