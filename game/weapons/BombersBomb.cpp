/*
 * Sets off a landed bomb and turns what its blast touches into damage requests. Explode opens a
 * short window by enabling the trigger collider and scheduling the destruction; OnTriggerEnter
 * acts within that window. A fatal request comes back later through the death callback, to Die
 * while the bomb still exists.
 */
#include "game/weapons/BombersBomb.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void BombersBomb::Explode() {
    if (Engine::Collider* blast = collider.Get())
        blast->SetEnabled(true);
    else
        Ctx().log.Error("the bomb {0} has no collider for its blast", GetGameObject().Name());
    if (Engine::GameObject* model = renderer.Get()) model->SetActive(false);
    if (Engine::ParticleSystem* effect = explosion.Get()) {
        effect->Play();
        // Detached so that destroying the bomb 0.15 s later does not cut the effect short.
        effect->GetTransform().SetParent(nullptr, true);
    }
    Ctx().Destroy(&GetGameObject(), LifeAfterExplosion);
}

void BombersBomb::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* blast = collider.Get();
    // A bomb whose collider is unset or still disabled hurts nobody, so contacts count from
    // Explode onwards.
    if (!blast || !blast->Enabled()) return;
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // The bomb (with its collider) may be gone by the damage tick: the knock-away then takes the
    // mirrored push, as for a missing blast.
    character->Damage(Caller,
                      DeathEffects::Through(*this,
                                            [](CharactersLogic::CharacterController& c) {
                                                DeathEffects::KnockAway(c, nullptr, Caller);
                                            }),
                      true, damage);
}

void BombersBomb::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::KnockAway(character, collider.Get(), Caller);
}

} // namespace Weapons
