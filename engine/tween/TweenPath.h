#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/PathOptions.h"

#include <vector>

namespace Engine {

// A path through points, measured by length so that a fraction of it is a fraction of the distance.
// A curved path is sampled `resolution` times per segment and followed along those samples.
class TweenPath {
public:
    // The path from `start` through every point. Allocates its samples once.
    void Build(Vector3 start, const std::vector<Vector3>& points, PathType type, int resolution);
    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    // The point at a fraction (0..1, clamped) of the length. O(log samples).
    Vector3 PointAt(float fraction) const;

private:
    std::vector<Vector3> samples;
    std::vector<float> cumulative; // path length up to each sample
};

} // namespace Engine
