/*
 * Each touch sends a zero-damage request, then starts the poison that carries the shard's real
 * damage, then the freeze, then the effect. The poison, freezer and effect are optional, and a
 * missing one skips only its own step.
 */
#include "game/weapons/FreezeBullet.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/PoisonCallbacks.h"

namespace Weapons {

void FreezeBullet::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    const auto onDie = DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller));
    character->Damage(Caller, onDie, true, 0.0f);
    // The poison calls back for seconds, long after the shard is gone: the callbacks hold it by handle.
    if (CharactersLogic::CharacterPoison* poison = character->poison.Get()) {
        poison->AddPoison(Caller, PoisonTicks, PoisonPeriod, damage, onDie,
                          PoisonCallbacks::Disappear(*this));
    }
    if (CharactersLogic::Freezer* freezer = character->freezer.Get())
        freezer->FreezeIfNot(FreezeSeconds, "freeze");
    if (Engine::ParticleSystem* effect = particleSystem.Get()) {
        // A parent marks the first touch, since the next line detaches the effect. Later touches
        // find no parent and only move and replay it, so three touches schedule one destruction, 3
        // s after the first.
        const bool first = effect->GetTransform().Parent() != nullptr;
        effect->GetTransform().SetParent(nullptr, true);
        effect->GetTransform().SetPosition(other.GetTransform().Position());
        effect->Play();
        if (first) Ctx().Destroy(&effect->GetGameObject(), EffectSeconds);
    }
}

void FreezeBullet::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::Classic(character, Caller);
}

} // namespace Weapons
