/*
 * Passes enable changes and frame tasks from a component to its world, keeping weak references to
 * the tasks it started. Calls that reach the world go through gameObject, which is still null in a
 * component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine {

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the call, so the world reads the new value.
    enabled = value;
    gameObject->GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enableCalled && !IsDestroyed();
}

TaskHandle Component::StartCoroutine(Task task) {
    World& world = gameObject->GetWorld();
    if (IsDestroyed()) {
        world.GetLog().Error("frame task refused: component on '{0}' is being destroyed", gameObject->Name());
        return {};
    }
    if (!gameObject->ActiveInHierarchy()) {
        world.GetLog().Error("frame task refused: the object '{0}' is inactive", gameObject->Name());
        return {};
    }
    std::erase_if(ownTasks, [](const std::weak_ptr<TaskState>& t) {
        auto s = t.lock();
        return !s || s->done || s->stopped;
    });
    TaskHandle handle = world.Tasks().Start(std::move(task), Slot(), Generation());
    ownTasks.push_back(handle.state);
    return handle;
}

void Component::StopCoroutine(TaskHandle& task) {
    gameObject->GetWorld().Tasks().Stop(task);
}

void Component::StopAllCoroutines() {
    // Sets the flag in the shared task state without calling the scheduler; entries whose state is
    // already freed are skipped.
    for (auto& t : ownTasks)
        if (auto s = t.lock()) s->stopped = true;
    ownTasks.clear();
}

} // namespace Engine
