#pragma once

#include "engine/animation/AnimationEvent.h"

#include <string>
#include <vector>

namespace Engine {

template <typename T> class FieldTable;

// A clip as the animation model sees it: a length, whether it loops, and its timed events. The
// poses themselves are the front-end's.
struct AnimationClip {
    static void Fields(FieldTable<AnimationClip>& t);
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

} // namespace Engine
