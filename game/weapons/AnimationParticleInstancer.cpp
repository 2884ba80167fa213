/*
 * Creates the weapon's effects when the animation asks for them. OnAnimationEvent maps an event's
 * name to one of three operations: two go through Instance, which starts the effect under the
 * point, and InstanceSplited places it free of any parent. Start can also create one effect
 * directly, without Instance's check of the parent.
 */
#include "game/weapons/AnimationParticleInstancer.h"

#include "engine/Context.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void AnimationParticleInstancer::Start() {
    if (instanceAndDisableOnStart) CreateUnderPoint();
}

Engine::GameObject* AnimationParticleInstancer::CreateUnderPoint() {
    Engine::Transform* at = point.Get();
    if (!vfx || !at) {
        Ctx().log.Error("AnimationParticleInstancer on {0}: {1} is not set", GetGameObject().Name(),
                        vfx ? "point" : "vfx");
        return nullptr;
    }
    return Ctx().assets.Instantiate(*vfx, at);
}

Engine::GameObject* AnimationParticleInstancer::Instance() {
    const Engine::Transform* parent = GetTransform().Parent();
    if (!parent) {
        Ctx().log.Error("AnimationParticleInstancer on {0} needs a parent object (the weapon's model)",
                        GetGameObject().Name());
        return nullptr;
    }
    // An inactive parent or an unset vfx ends quietly here, so an error logged by the call below
    // can only be about the point.
    if (!parent->GetGameObject().ActiveInHierarchy() || !vfx) return nullptr;
    Engine::GameObject* created = CreateUnderPoint();
    if (created && instanceAndUnParent) {
        // Creating the effect under the point first puts it in place; detaching it then stops it
        // from following the weapon.
        created->GetTransform().SetParent(nullptr, true);
        if (auto* effect = created->GetComponentInChildren<Engine::ParticleSystem>()) effect->Play();
    }
    return created;
}

void AnimationParticleInstancer::InstanceWithCannonSound() {
    // The sound comes first and does not depend on the result, so it is posted even when Instance
    // creates nothing.
    WeaponSound::Post(GetGameObject(), "Cannon");
    Instance();
}

void AnimationParticleInstancer::InstanceSplited() {
    Engine::Transform* at = point.Get();
    if (!vfx || !at) {
        Ctx().log.Error("AnimationParticleInstancer on {0}: {1} is not set", GetGameObject().Name(),
                        vfx ? "point" : "vfx");
        return;
    }
    // Passing a position and rotation instead of a parent means later moves of the point do not
    // carry the effect along.
    Ctx().assets.Instantiate(*vfx, at->Position(), at->Rotation());
}

// True means the name was recognised, not that an effect was created; other names return false.
bool AnimationParticleInstancer::OnAnimationEvent(std::string_view functionName,
                                                  const Engine::AnimationEventArg&) {
    if (functionName == "Instance")
        Instance();
    else if (functionName == "InstanceWithCannonSound")
        InstanceWithCannonSound();
    else if (functionName == "InstanceSplited")
        InstanceSplited();
    else
        return false;
    return true;
}

} // namespace Weapons
