#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace AreaSpawner {

// Plane geometry of the spawn areas, which lie in their object's local x-z plane.
class Utils {
public:
    using Triangle = std::array<Engine::Vector2, 3>;

    // Heron's formula on the three side lengths a, b, c:
    // sqrt((a + b + c)(−a + b + c)(a − b + c)(a + b − c)) / 4. Rounding can push the product of a
    // degenerate (flat) triangle slightly below zero; that reads as area 0, never NaN.
    static float Area(const Triangle& triangle);
    // The vertex's (x, z): its place in the area's plane.
    static Engine::Vector2 ToVector2(Engine::Vector3 vertex) { return {vertex.x, vertex.z}; }
};

} // namespace AreaSpawner
