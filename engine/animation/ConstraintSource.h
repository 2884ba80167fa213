#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Engine {

// A transform a constraint follows, with its share of the result.
struct ConstraintSource {
    Handle<Transform> sourceTransform;
    float weight = 1.0f;
};

} // namespace Engine
