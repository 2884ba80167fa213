#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// The answer of a navigation-mesh point query.
struct NavMeshHit {
    Vector3 position;   // the point found on the mesh
    float distance = 0; // straight-line distance from the query point to it
    bool hit = false;
};

} // namespace Engine
