#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collider;

// Which of the per-frame callbacks a component type overrides; the world keeps one list per
// callback so a frame only visits components that do something in it.
enum ComponentCallback : std::uint8_t {
    CallbackNone = 0,
    CallbackUpdate = 1 << 0,
    CallbackLateUpdate = 1 << 1,
    CallbackFixedUpdate = 1 << 2,
};

// The base of all components.
//
// Lifecycle, in one deterministic order (objects and components are ordered by creation sequence):
// - Creation: when AddComponent returns, the component's scene object and transform exist, and so do
//   the components added before it. Objects built from a template get all their components and field
//   values first, then their callbacks run together in creation order.
// - Awake: once, as soon as the object is active in the hierarchy (at creation, or at the first
//   activation). The enabled flag does not hold it back.
// - OnEnable / OnDisable: each time the component becomes, or stops being, enabled on an object that
//   is active in the hierarchy. OnEnable follows Awake directly for the same component.
// - Start: once, before the component's first FixedUpdate or Update, at the beginning of the next frame
//   (or of this frame, if it was enabled before the frame's start pass); only while active and enabled.
// - A frame: start pass, then zero or more fixed steps (FixedUpdate on every started component, then
//   the physics step and its trigger callbacks), Update, frame tasks waiting on time, frames or
//   conditions, tweens, LateUpdate, rendering, frame tasks waiting for the end of the frame, and last
//   the deferred destruction. Components created during a pass are first visited in the next frame.
// - Destruction: Destroy marks the object at once (IsDestroyed) and it receives no further per-frame
//   callbacks; at the end of the frame it gets OnDisable (if enabled) and OnDestroy (if it was awoken),
//   its frame tasks are dropped, and it is freed, after which every handle to it reads empty.
//   During OnDestroy a component may destroy or create other objects, but it may not add components
//   to, start frame tasks on, or reparent into an object that is being destroyed: those calls are
//   refused with an error in the log.
// Frame tasks of a component stop when it is destroyed or its object is deactivated.
//
// Overrides of the callbacks must be public so the world can tell which ones a type implements.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject; }
    // The object's transform, cached at creation (an object keeps its transform for life).
    Transform& GetTransform() const { return *transform; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    // Starts loading what IsActiveAndEnabled and IsStarted read (see Prefetch).
    void PrefetchFlags() const {
        PrefetchDestroyed();
        Prefetch(&enabled); // with the other flags beside it
    }

    template <typename T> T* GetComponent() const;

    // Starts a frame task owned by this component. It runs at once up to its first wait. Refused
    // (empty handle, error logged) while the component is destroyed or its object is inactive.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(TaskHandle& task);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called by the physics layer at each physics step, after FixedUpdate.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Called by the particle layer when a particle of an effect on this object (or of this effect)
    // hits another object's collider.
    virtual void OnParticleCollision(GameObject&) {}

    bool IsStarted() const { return started; }
    bool IsAwoken() const { return awoken; }

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    bool startQueued = false;
    bool inBatch = false;
    // The tasks this component started (finished ones are pruned as new ones start), so that stopping
    // them costs the component's own tasks, not every task of the context.
    std::vector<std::weak_ptr<TaskState>> ownTasks;
    std::uint8_t callbacks = CallbackNone;
    std::int32_t listIndex[3] = {-1, -1, -1};
};

// The callbacks a component type overrides, found at compile time: a type that declares its own
// Update has `&T::Update` of a member-pointer type other than Component's.
template <typename T> constexpr std::uint8_t CallbacksOf() {
    std::uint8_t mask = CallbackNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= CallbackUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= CallbackLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= CallbackFixedUpdate;
    return mask;
}

} // namespace Engine
