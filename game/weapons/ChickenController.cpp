/*
 * Flies a projectile in a straight line and turns the characters it kills into chickens.
 * OnTriggerEnter sends the damage request together with a death callback; Die and that callback
 * both end in the static Transform, which works from the character and the template alone.
 */
#include "game/weapons/ChickenController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "platform/haptics/Haptics.h"

namespace Weapons {

using CharactersLogic::CharacterController;

void ChickenController::Awake() {
    m_collider = GetComponent<Engine::Collider>();
}

void ChickenController::Start() {
    // A projectile that misses flies on in a straight line; it does not do so for ever.
    Ctx().Destroy(&GetGameObject(), MissSeconds);
}

void ChickenController::Update() {
    Engine::Transform& t = GetTransform();
    // The direction is the whole offset to the target, not a unit vector: (24, 0, 0) moves 2 units
    // a frame, whatever the frame's duration.
    t.SetPosition(t.Position() + direction / FramesToTarget);
}

void ChickenController::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // The callback captures the template, not the projectile, so it can still run after the
    // projectile is destroyed.
    const std::shared_ptr<const Engine::ObjectTemplate> chicken = Chicken;
    character->Damage(
        Caller, DeathEffects::Through(*this, [chicken](CharacterController& c) { Transform(c, chicken); }),
        true, damage);
    // The flag schedules the collider's removal once, at the first touch; characters touched in
    // the second that follows are still hit.
    if (!m_destroyed) {
        m_destroyed = true;
        if (Engine::Collider* own = m_collider.Get()) Ctx().Destroy(own, ColliderSeconds);
    }
}

void ChickenController::Transform(CharacterController& character,
                                  const std::shared_ptr<const Engine::ObjectTemplate>& chicken) {
    Engine::Context& ctx = character.Ctx();
    Engine::Transform& t = character.GetTransform();
    if (chicken) {
        if (Engine::GameObject* bird = ctx.assets.Instantiate(
                *chicken, t.Position() - Engine::Vector3::Up() * ChickenDrop, t.Rotation())) {
            const int a = ctx.random.Range(50, 101);
            const int b = ctx.random.Range(-2, 3);
            Engine::Vector3 euler = bird->GetTransform().EulerAngles();
            // Of the five values of b, three keep the angle and two mirror it: a = 70 gives 70 for
            // b = 0 and 290 for b = 1.
            euler.y = ChickenAngle(a, b);
            Engine::DORotate(bird->GetTransform(), euler, TurnSeconds).SetDelay(TurnDelay).SetTarget(bird);
        }
    } else {
        ctx.log.Error("the hex projectile has no Chicken template; {0} dies without turning into one",
                      character.GetGameObject().Name());
    }
    const CharactersLogic::ParticleSync* sync = character.particleSync.Get();
    if (Engine::ParticleSystem* hex = sync ? sync->GetParticle("hex") : nullptr) {
        // The effect is taken off the character before the death below, so that it can play on
        // without it.
        hex->GetTransform().SetParent(nullptr, true);
        hex->GetGameObject().SetActive(true);
        hex->Play();
    }
    if (auto* haptics = ctx.services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Soft);
    character.Die(DeathCaller, 0.0f);
}

void ChickenController::Die(CharacterController& character) {
    // The effect leaves the projectile first, because the projectile is destroyed at the end of
    // this method.
    if (Engine::ParticleSystem* effect = boom.Get()) {
        effect->GetTransform().SetParent(nullptr, true);
        effect->Play();
    }
    Transform(character, Chicken);
    Ctx().Destroy(&GetGameObject());
}

} // namespace Weapons
