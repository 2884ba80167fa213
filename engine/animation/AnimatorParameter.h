#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named controller parameter with its type and the value an animator starts with (and returns to
// on Rebind). A trigger is a bool that the transition using it clears.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace Engine
