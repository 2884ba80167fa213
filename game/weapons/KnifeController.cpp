#include "game/weapons/KnifeController.h"

#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void KnifeController::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // A knife gone by the damage tick (its stand was replaced) cannot say where it cut: the
    // character then dies the classic way.
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller)), true,
                      damage);
}

void KnifeController::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::Cut(character, GetTransform().Position(), Caller);
}

} // namespace Weapons
