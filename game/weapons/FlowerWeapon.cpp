/*
 * A shot only starts the bite animation; the animation's event comes back through OnAnimationEvent
 * to Kusь, which opens the collider for a moment. The damage travels separately, copied to the
 * bite object at start-up.
 */
#include "game/weapons/FlowerWeapon.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void FlowerWeapon::PostStart() {
    if (Engine::GameObject* c = column.Get()) c->SetActive(false);
    Engine::Transform& turning = WeaponTransform();
    // Read before the scale is zeroed, otherwise the tween would grow the part to nothing.
    const Engine::Vector3 full = turning.LocalScale();
    turning.SetLocalScale(Engine::Vector3::Zero());
    Engine::DOScale(turning, full, GrowSeconds).SetEase(Engine::Ease::Linear);
    // This copies the value once, so a later change to the flower's damage does not reach the bite
    // through this code.
    if (BulletBehaviour* b = bite.Get())
        b->damage = damage;
    else
        Ctx().log.Error("FlowerWeapon on {0}: bite is not set", GetGameObject().Name());
    RegisterWeapon(TargetingType::Closest);
    controlRotation = true;
    waitForRotation = true;
}

void FlowerWeapon::OnWeaponReady(CharactersLogic::CharacterController&) {
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger("bite");
    else
        Ctx().log.Error("FlowerWeapon on {0}: animator is not set", GetGameObject().Name());
}

void FlowerWeapon::Kusь() {
    WeaponSound::Post(GetGameObject(), "Flower");
    Engine::Collider* c = collider.Get();
    if (!c) {
        Ctx().log.Error("FlowerWeapon on {0}: collider is not set", GetGameObject().Name());
        return;
    }
    c->SetEnabled(true);
    const Engine::Handle<Engine::Collider> h(c);
    Ctx()
        .tweens
        .DelayedCall(BiteSeconds,
                     [h] {
                         if (Engine::Collider* closing = h.Get()) closing->SetEnabled(false);
                     })
        .SetTarget(this);
}

bool FlowerWeapon::OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg&) {
    // Other event names are reported as not handled.
    if (functionName != BiteEvent) return false;
    Kusь();
    return true;
}

} // namespace Weapons
