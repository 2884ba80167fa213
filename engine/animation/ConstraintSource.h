#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Engine {

template <typename T> class FieldTable;

// A transform a constraint follows, with its share of the result.
struct ConstraintSource {
    static void Fields(FieldTable<ConstraintSource>& t);
    Handle<Transform> sourceTransform;
    float weight = 1.0f;
};

} // namespace Engine
