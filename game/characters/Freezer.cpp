/*
 * Slows a character's walk and animation together, then eases both back with one delayed tween.
 * Start caches the components and the speeds to return to, so it has to run before the first
 * freeze. The tween's callbacks reach the character and the effect through handles, which they
 * check before each use.
 */
#include "game/characters/Freezer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace CharactersLogic {

namespace {
// Hermite interpolation from `from` to `to`: 3t² − 2t³ of the way, t clamped to 0..1.
float SmoothStep(float from, float to, float t) {
    t = Engine::Mathf::Clamp01(t);
    // The curve is flat at both ends: t = 0.25 gives 0.1875 - 0.03125 = 0.15625 of the way, t =
    // 0.5 gives half.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
} // namespace

void Freezer::Start() {
    Engine::GameObject& go = GetGameObject();
    agent = go.GetComponentInChildren<Engine::NavMeshAgent>(true);
    particleSync = go.GetComponentInChildren<ParticleSync>(true);
    animationSync = go.GetComponentInChildren<AnimationSync>(true);
    if (Engine::NavMeshAgent* a = agent.Get()) oldAgentSpeed = a->speed;
    if (AnimationSync* s = animationSync.Get()) oldAnimationSpeed = s->AnimationSpeed();
}

void Freezer::FreezeIfNot(float duration, std::string particleName) {
    if (!_isFreezed) Freeze(duration, std::move(particleName));
}

void Freezer::Freeze(float duration, std::string particleName) {
    _isFreezed = true;
    // Scaling the current speed makes freezes compound: 4 becomes 3, then 2.25.
    if (Engine::NavMeshAgent* a = agent.Get()) a->speed *= SlowFactor;
    if (AnimationSync* s = animationSync.Get()) s->SetAnimationSpeed(s->AnimationSpeed() * SlowFactor);
    Engine::Handle<Engine::ParticleSystem> effect;
    if (ParticleSync* sync = particleSync.Get()) effect = sync->GetParticle(particleName);
    if (Engine::ParticleSystem* e = effect.Get()) {
        e->GetGameObject().SetActive(true);
        e->Play();
    }
    Engine::Handle<Freezer> self(this);
    Ctx()
        .tweens
        .Float(0.0f, 1.0f, RecoverySeconds,
               [self](float x) {
                   Freezer* f = self.Get();
                   Engine::NavMeshAgent* a = f ? f->agent.Get() : nullptr;
                   if (!a) return;
                   // Each step starts from the current speed, not from the one the recovery began
                   // with, so the easing compounds: at x = 0.5 a speed of 3 heading for 4 closes
                   // half of the gap still left. At x = 1 the result is oldAgentSpeed itself.
                   a->speed = SmoothStep(a->speed, f->oldAgentSpeed, x);
                   if (AnimationSync* s = f->animationSync.Get())
                       s->SetAnimationSpeed(SmoothStep(s->AnimationSpeed(), f->oldAnimationSpeed, x));
               })
        .SetDelay(duration)
        .SetTarget(this)
        .OnComplete([effect] {
            if (Engine::ParticleSystem* e = effect.Get()) e->Stop(true);
        });
}

} // namespace CharactersLogic
