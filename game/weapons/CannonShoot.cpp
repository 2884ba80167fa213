#include "game/weapons/CannonShoot.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void CannonShoot::PostStart() {
    part = GetComponent<Engine::ParticleSystem>();
    if (const int layer = Ctx().layers.NameToLayer("Weapon"); layer >= 0)
        GetGameObject().SetLayer(layer);
    else
        Ctx().log.Warning("the layer \"Weapon\" is not defined; the cannon shot {0} keeps its layer",
                          GetGameObject().Name());
}

void CannonShoot::OnParticleCollision(Engine::GameObject& other) {
    // A hit can arrive before the start-up step when the shot is created and collides in one frame.
    if (!part) part = GetComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem* effect = part.Get();
    // Stopped: an earlier hit of this shot (in this very delivery, even) was the one.
    if (effect && effect->IsStopped()) return;
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other);
    if (!character) return;
    character->Damage(
        Caller,
        DeathEffects::Through(
            *this, [](CharactersLogic::CharacterController& c) { DeathEffects::FleshBurst(c, Caller); }),
        false, damage);
    // Cleared as well as stopped: the shot's remaining particles must not hit anything else.
    if (effect) effect->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
}

void CannonShoot::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::FleshBurst(character, Caller);
}

} // namespace Weapons
