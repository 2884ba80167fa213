/*
 * Runs a shell that damages and stuns the characters its sphere touches. Awake has to find the
 * sphere before Explode widens it, so that the blast reaches characters through the same
 * OnTriggerEnter path as a direct touch. Stun freezes a character at once and leaves the release
 * to a delayed call tied to the character, not to the shell, which is usually gone by then.
 */
#include "game/weapons/StunBullet.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
Engine::ParticleSystem* StunEffect(const CharacterController& c) {
    const CharactersLogic::ParticleSync* sync = c.particleSync.Get();
    return sync ? sync->GetParticle("stun") : nullptr;
}
} // namespace

void StunBullet::Awake() {
    collider = GetComponent<Engine::SphereCollider>();
}

void StunBullet::Explode() {
    // A second run would start from the grown sphere: a radius of 1 would go to 3 and then towards
    // 9.
    if (_exploding) return;
    _exploding = true;
    if (Engine::ParticleSystem* effect = explosion.Get()) {
        effect->Play();
        // Detached because the shell is destroyed 0.1 s later and would take a child effect with
        // it.
        effect->GetTransform().SetParent(nullptr, true);
    }
    Engine::SphereCollider* sphere = collider.Get();
    const Engine::Handle<Engine::GameObject> self(&GetGameObject());
    if (!sphere) {
        Ctx().log.Error("the stun shell {0} has no sphere collider for its blast", GetGameObject().Name());
        Ctx().Destroy(&GetGameObject());
        return;
    }
    const float r = sphere->Radius();
    const Engine::Handle<Engine::SphereCollider> h(sphere);
    Ctx()
        .tweens
        .Float(r, r * BlastGrowth, BlastSeconds,
               [h](float v) {
                   if (Engine::SphereCollider* s = h.Get()) s->SetRadius(v);
               })
        .SetTarget(&GetGameObject())
        .OnComplete([self] {
            if (Engine::GameObject* o = self.Get()) o->Ctx().Destroy(o);
        });
}

void StunBullet::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(DeathCaller)), true,
                      damage);
    Stun(*character);
}

void StunBullet::Stun(CharacterController& character) {
    character.StopMoving();
    if (auto* animation = character.animationSync.Get()) animation->PauseAnimator();
    if (Engine::NavMeshAgent* agent = character.agent.Get()) agent->SetEnabled(false);
    if (Engine::ParticleSystem* effect = StunEffect(character)) {
        effect->GetGameObject().SetActive(true);
        effect->Play();
    }
    const Engine::Handle<CharacterController> h(&character);
    // Releases are not merged: touched at 0 s and 1 s, a character walks again at 2 s, and the
    // call at 3 s finds it already released.
    character.Ctx()
        .tweens
        .DelayedCall(StunSeconds,
                     [h] {
                         CharacterController* c = h.Get();
                         // A character killed meanwhile (or carried off by the time tower) stays as it is.
                         if (!c || !c->active || c->IsDestroyed() || !c->GetGameObject().ActiveInHierarchy())
                             return;
                         // The agent comes back before ResumeMoving, mirroring Stun, which stops
                         // the movement before switching the agent off.
                         if (Engine::NavMeshAgent* agent = c->agent.Get()) agent->SetEnabled(true);
                         if (Engine::ParticleSystem* effect = StunEffect(*c)) effect->Stop();
                         c->ResumeMoving();
                         if (auto* animation = c->animationSync.Get()) animation->UnpauseAnimator();
                     })
        .SetTarget(&character);
}

void StunBullet::Die(CharacterController& character) {
    DeathEffects::Classic(character, DeathCaller);
}

} // namespace Weapons
