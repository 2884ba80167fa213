#pragma once

#include "engine/animation/AnimatorCondition.h"

#include <string>
#include <vector>

namespace Engine {

template <typename T> class FieldTable;

// A way out of a state (or out of any state): taken when all conditions hold and, with exit time,
// once the state's normalized time has reached exitTime. A transition needs exit time or at least one
// condition. The destination starts at `offset` (normalized). Transitions switch at once: blending
// over `duration` (normalized) is left to the front-end.
struct AnimatorTransition {
    static void Fields(FieldTable<AnimatorTransition>& t);
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    float duration = 0.0f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
    // The destination's state index, found by AnimatorController::Validate (see
    // AnimatorCondition::parameterIndex).
    mutable int destinationIndex = -1;
};

} // namespace Engine
