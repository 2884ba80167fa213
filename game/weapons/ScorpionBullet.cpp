/*
 * On contact the sting applies poison, freeze and cut effect in that order, and a character
 * lacking one of these parts still gets the others.
 */
#include "game/weapons/ScorpionBullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/PoisonCallbacks.h"

namespace Weapons {

void ScorpionBullet::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    if (CharactersLogic::CharacterPoison* poison = character->poison.Get()) {
        // The poison can outlast the sting, so both callbacks have to cope with its absence. Die
        // performs the same classic death as the fallback given here, so a late kill looks the
        // same either way.
        poison->AddPoison(Caller, PoisonTicks, PoisonPeriod, damage,
                          DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller)),
                          PoisonCallbacks::Disappear(*this));
    }
    if (CharactersLogic::Freezer* freezer = character->freezer.Get())
        freezer->FreezeIfNot(FreezeSeconds, "poison");
    const CharactersLogic::ParticleSync* sync = character->particleSync.Get();
    // A missing ParticleSync and a missing "BodyCut" particle both end up as null here and skip
    // the effect.
    if (Engine::ParticleSystem* cut = sync ? sync->GetParticle("BodyCut") : nullptr) {
        Engine::Transform* root = character->GetTransform().Root();
        cut->GetTransform().SetParent(root, true);
        cut->GetGameObject().SetActive(true);
        cut->Play();
    }
}

void ScorpionBullet::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::Classic(character, Caller);
}

} // namespace Weapons
