#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

enum class NavMeshPathStatus {
    Complete, // reaches the target
    Partial,  // the target is not reachable; ends at the reachable point nearest to it
    Invalid,  // no path: the start or the target is off the mesh
};

// A planned path: the straight corner points from start to end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    // Length along the corners.
    float Length() const {
        float sum = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            sum += Vector3::Distance(corners[i - 1], corners[i]);
        return sum;
    }
};

} // namespace Engine
