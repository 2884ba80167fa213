#pragma once

#include "engine/animation/AnimationEventArg.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

class Animator;
class Component;

// Calls the operation an animation event names on one component; returns whether the component has
// that operation. Provided by the content registry, which knows the game's bound operations.
using AnimationEventDispatcher =
    std::function<bool(Component& receiver, std::string_view functionName, const AnimationEventArg& arg)>;

// The context's animation service (Context::animation): advances every enabled animator once a frame
// in game time, after the frame tasks, in the order they were enabled, and holds the dispatcher of
// animation events. Animators enabled during the update first advance in the next frame.
class AnimationSystem {
public:
    void SetEventDispatcher(AnimationEventDispatcher dispatcher) { eventDispatcher = std::move(dispatcher); }
    const AnimationEventDispatcher& EventDispatcher() const { return eventDispatcher; }

    // Called by the context once a frame with the frame's game time.
    void Update(float deltaTime);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t ActiveCount() const { return active; }

private:
    void Compact();

    std::vector<Handle<Animator>> animators;
    std::size_t active = 0;
    bool compactPending = false;
    bool updating = false;
    AnimationEventDispatcher eventDispatcher;
};

} // namespace Engine
