/*
 * Adds the drop-in and the fire death to the chain weapon; Die and Fallback share Burst, a free
 * function that reads no tower state and so needs no live tower.
 */
#include "game/weapons/FireTowerWeapon.h"

#include "game/weapons/DeathEffects.h"
#include "game/weapons/DropInAppearance.h"

namespace Weapons {

namespace {
void Burst(CharactersLogic::CharacterController& character) {
    DeathEffects::FireSmash(character, FireTowerWeapon::DamageSource);
}
} // namespace

void FireTowerWeapon::BeginStartUp() {
    DropInAppearance::Play(GetTransform());
}

void FireTowerWeapon::Die(CharactersLogic::CharacterController& character) {
    Burst(character);
}

CharactersLogic::CharacterController::DeathCallback FireTowerWeapon::Fallback() const {
    return &Burst;
}

} // namespace Weapons
