/*
 * Turns a hammer blow into a short-lived trigger sphere. HummerSmash opens the sphere for a moment
 * and can be repeated, while TeslaSmash is a single blow that ends by destroying the object.
 * Contacts reported meanwhile reach OnTriggerEnter, which requests damage with a knock-away as the
 * death. The entry points look up their parts themselves, so they do not rely on PostStart having
 * run.
 */
#include "game/weapons/HammerImpulse.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "platform/haptics/Haptics.h"

namespace Weapons {

using CharactersLogic::CharacterController;

// Fills only empty references, so assigned parts are kept and repeated calls are harmless. The
// instancer is looked for on the parent first, then on this object.
void HammerImpulse::FindParts() {
    Engine::Transform* parent = GetTransform().Parent();
    if (!mainAnimator && parent) mainAnimator = parent->GetGameObject().GetComponent<Engine::Animator>();
    if (!animationParticleInstancer) {
        AnimationParticleInstancer* found =
            parent ? parent->GetGameObject().GetComponent<AnimationParticleInstancer>() : nullptr;
        animationParticleInstancer = found ? found : GetComponent<AnimationParticleInstancer>();
    }
}

Engine::SphereCollider* HammerImpulse::Sphere() {
    if (!sphere) sphere = GetComponent<Engine::SphereCollider>();
    return sphere.Get();
}

void HammerImpulse::PostStart() {
    FindParts();
    // A zero radius keeps the sphere idle until a smash, as OnTriggerEnter rejects it even while
    // the collider is enabled.
    if (Engine::SphereCollider* s = Sphere()) s->SetRadius(0.0f);
}

void HammerImpulse::HummerSmash() {
    FindParts();
    Engine::SphereCollider* s = Sphere();
    if (!s) {
        Ctx().log.Error("HammerImpulse on {0}: no sphere collider to smash with", GetGameObject().Name());
        return;
    }
    s->SetEnabled(true);
    s->SetRadius(smashImpulseRadius);
    if (AnimationParticleInstancer* instancer = animationParticleInstancer.Get()) instancer->Instance();
    const Engine::Handle<Engine::SphereCollider> h(s);
    Ctx()
        .tweens
        .DelayedCall(SmashSeconds,
                     [h] {
                         // Only the enabled flag is reset; the radius stays at its smash size, and
                         // the next smash sets both again.
                         if (Engine::SphereCollider* c = h.Get()) c->SetEnabled(false);
                     })
        .SetTarget(s);
    if (Engine::Animator* board = boardAnimator.Get()) board->SetTrigger("Smash");
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Medium);
}

void HammerImpulse::TeslaSmash() {
    FindParts();
    Engine::SphereCollider* s = Sphere();
    // Sets the radius without enabling the collider, so the sphere must already be enabled for
    // this blow to hit.
    if (s) s->SetRadius(smashImpulseRadius);
    if (AnimationParticleInstancer* instancer = animationParticleInstancer.Get())
        instancer->InstanceSplited();
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Medium);
    const Engine::Handle<Engine::SphereCollider> hs(s);
    const Engine::Handle<Engine::GameObject> self(&GetGameObject());
    Ctx().tweens.DelayedCall(TeslaSmashSeconds, [hs, self] {
        if (Engine::SphereCollider* c = hs.Get()) c->SetRadius(0.0f);
        // Runs even when there is no sphere, so the object is removed either way.
        if (Engine::GameObject* o = self.Get()) o->Ctx().Destroy(o);
    });
}

void HammerImpulse::SetupWeaponUpgrade(int level) {
    if (!upgradeData) return;
    // The new radius reaches the sphere at the next smash: going from 2 to 3 leaves a sphere that
    // is already open at 2.
    upgradeData->ReadParameter("radius", level, smashImpulseRadius, Ctx().log, "hummer");
    FindParts();
    if (Engine::Animator* animator = mainAnimator.Get()) {
        // Starts from the current speed and is written back only when the read succeeds, so a
        // level without a speed leaves the animator as it was.
        float speed = animator->speed;
        if (upgradeData->ReadParameter("speed", level, speed, Ctx().log, "hummer")) animator->speed = speed;
    }
}

DeathEffects::KnockAwayShape HammerImpulse::Shape() const {
    DeathEffects::KnockAwayShape shape;
    // The mirrored values are replaced only for a right-fading hammer; otherwise the shape keeps
    // its defaults.
    if (needToFadeRight) {
        shape.mirroredOffset = FadeRightOffset;
        shape.mirroredHeight = FadeRightHeight;
    }
    shape.multiplier = smashImpulseMultiplayer;
    return shape;
}

void HammerImpulse::OnTriggerEnter(Engine::Collider& other) {
    Engine::SphereCollider* s = sphere.Get();
    // Both tests are needed: HummerSmash ends by disabling the sphere, TeslaSmash by setting its
    // radius to zero.
    if (!s || !s->Enabled() || s->Radius() <= 0.0f) return;
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // The hammer (a chain weapon's charge, say) may be gone by the damage tick: the knock-away then
    // takes its numbers as they were at the blow, with the mirrored push of a missing blast.
    const DeathEffects::KnockAwayShape shape = Shape();
    character->Damage(Caller,
                      DeathEffects::Through(*this,
                                            [shape](CharacterController& c) {
                                                DeathEffects::KnockAway(c, nullptr, DeathCaller, shape);
                                            }),
                      true, damage);
}

void HammerImpulse::Die(CharacterController& character) {
    DeathEffects::KnockAway(character, sphere.Get(), DeathCaller, Shape());
}

} // namespace Weapons
