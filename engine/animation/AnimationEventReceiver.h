#pragma once

#include "engine/animation/AnimationEventArg.h"

#include <string_view>

namespace Engine {

// A component that takes animation events itself, alongside Component (class X : public Component,
// public AnimationEventReceiver). Asked only when the animation service's dispatcher did not handle
// the event for that component. Returns whether it knew the operation.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName, const AnimationEventArg& arg) = 0;
};

} // namespace Engine
