#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorTransition.h"

#include <string>
#include <vector>

namespace Engine {

template <typename T> class FieldTable;

// A state of a controller: its clip, a speed multiplier and its transitions, tried in list order.
struct AnimatorState {
    static void Fields(FieldTable<AnimatorState>& t);
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

} // namespace Engine
