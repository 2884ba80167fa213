#pragma once

#include "engine/animation/AnimationEventArg.h"

#include <string_view>

namespace Engine {

// A component that takes animation events itself, alongside Component (class X : public Component,
// public AnimationEventReceiver). Asked only when neither the animation service's dispatcher nor an
// operation of the component's registered type took the event. Returns whether it knew the operation.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName, const AnimationEventArg& arg) = 0;
};

} // namespace Engine
