#pragma once

#include "engine/animation/AnimationEventArg.h"

#include <string>

namespace Engine {

template <typename T> class FieldTable;

// A call made by a clip when its playback passes `time` seconds into the clip (0..the clip's length):
// the operation named `functionName` on the components of the animator's object.
struct AnimationEvent {
    static void Fields(FieldTable<AnimationEvent>& t);
    float time = 0.0f;
    std::string functionName;
    AnimationEventArg arg;
};

} // namespace Engine
