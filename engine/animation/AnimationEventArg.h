#pragma once

#include <string>

namespace Engine {

template <typename T> class FieldTable;

// The optional argument an animation event passes to the operation it calls; the operation reads
// the kind it expects (all three are always present, zero or empty when not set).
struct AnimationEventArg {
    static void Fields(FieldTable<AnimationEventArg>& t);
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

} // namespace Engine
