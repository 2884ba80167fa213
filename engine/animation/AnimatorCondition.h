#pragma once

#include <string>

namespace Engine {

template <typename T> class EnumTable;
template <typename T> class FieldTable;

// If / IfNot test a bool or trigger; Greater / Less compare a float or int with the threshold;
// Equals / NotEqual compare an int with the threshold (as an int).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
void EnumNames(EnumTable<AnimatorConditionMode>& t);

struct AnimatorCondition {
    static void Fields(FieldTable<AnimatorCondition>& t);
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    // The parameter's index in its controller, found by AnimatorController::Validate (which every
    // animator runs when it takes a controller), so that the per-frame test reads no names. A
    // controller changed after an animator took it must be given to the animator again.
    mutable int parameterIndex = -1;
};

} // namespace Engine
