#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>

namespace Weapons {

// On weapon models: animation events create the model's effects (the cannon's shots among them).
// The operations are bound as methods for content event lists and also taken as animation events
// directly, so a firing clip reaches them with or without the content registry's event dispatcher.
class AnimationParticleInstancer : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    Engine::Handle<Engine::Transform> point;
    std::shared_ptr<const Engine::ObjectTemplate> vfx;
    bool instanceAndDisableOnStart = false;
    bool instanceAndUnParent = false;

    // Only while the instancer's parent object is active in the scene (no parent: an error): `vfx`
    // under `point`; with instanceAndUnParent it is then detached and its effect played. Returns the
    // new object.
    Engine::GameObject* Instance();
    // The sound event "Cannon", then Instance.
    void InstanceWithCannonSound();
    // `vfx` at the position and rotation of `point`, at the root of the scene.
    void InstanceSplited();

    void Start() override;
    bool OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg& arg) override;

    static void Fields(Engine::FieldTable<AnimationParticleInstancer>& t) {
        t.Field("point", &AnimationParticleInstancer::point)
            .Field("vfx", &AnimationParticleInstancer::vfx)
            .Field("instanceAndDisableOnStart", &AnimationParticleInstancer::instanceAndDisableOnStart)
            .Field("instanceAndUnParent", &AnimationParticleInstancer::instanceAndUnParent)
            .Method("Instance", &AnimationParticleInstancer::InstanceEvent)
            .Method("InstanceWithCannonSound", &AnimationParticleInstancer::InstanceWithCannonSound)
            .Method("InstanceSplited", &AnimationParticleInstancer::InstanceSplited);
    }

private:
    void InstanceEvent() { Instance(); }
    // `vfx` under `point`, or nullptr with an error naming what is missing.
    Engine::GameObject* CreateUnderPoint();
};

} // namespace Weapons
