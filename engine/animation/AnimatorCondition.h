#pragma once

#include <string>

namespace Engine {

// If / IfNot test a bool or trigger; Greater / Less compare a float or int with the threshold;
// Equals / NotEqual compare an int with the threshold (as an int).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

} // namespace Engine
