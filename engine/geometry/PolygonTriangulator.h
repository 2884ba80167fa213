#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <vector>

namespace Engine {

// Triangulates a simple polygon (no self-intersections) given as an ordered outline, clockwise or
// counter-clockwise, by ear clipping. Each triangle is three indexes into the outline, wound like the
// outline. O(n²) for n points, which is nothing for spawn-area outlines of a handful of points.
// Collinear points are fine; fewer than three points, or an outline with no area, give no triangle.
class PolygonTriangulator {
public:
    static std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& outline);
    // Twice the signed area: positive for a counter-clockwise outline.
    static float SignedDoubleArea(const std::vector<Vector2>& outline);
};

} // namespace Engine
