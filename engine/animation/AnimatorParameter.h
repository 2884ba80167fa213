#pragma once

#include <string>

namespace Engine {

template <typename T> class EnumTable;
template <typename T> class FieldTable;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
void EnumNames(EnumTable<AnimatorParameterType>& t);

// A named controller parameter with its type and the value an animator starts with (and returns to
// on Rebind). A trigger is a bool that the transition using it clears.
struct AnimatorParameter {
    static void Fields(FieldTable<AnimatorParameter>& t);
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace Engine
