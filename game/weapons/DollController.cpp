/*
 * Turns each touch of a character into a damage request whose death callback uses the doll's Die
 * while the doll exists and the classic death otherwise, both under the same death name.
 */
#include "game/weapons/DollController.h"

#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void DollController::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(DeathName)), true,
                      damage);
}

void DollController::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::Classic(character, DeathName);
}

} // namespace Weapons
