/*
 * Turns the arrow's trigger contacts into damage requests marked with Caller, and deals the
 * classic death through Die.
 */
#include "game/weapons/BalistaArrowWeapon.h"

#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void BalistaArrowWeapon::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    // Colliders that lead to no character are ignored; after a hit nothing here stops or destroys
    // the arrow.
    if (!character) return;
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller)), false,
                      damage);
}

void BalistaArrowWeapon::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::Classic(character, Caller);
}

} // namespace Weapons
