#include "game/characters/Curve.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PolygonTriangulator.h"
#include "game/characters/Utils.h"

#include <cmath>

namespace AreaSpawner {

Engine::Vector3 Curve::GetSpawnPosition() const {
    std::vector<Engine::Vector2> outline;
    outline.reserve(points.size());
    for (const Engine::Vector3& p : points)
        outline.push_back(Utils::ToVector2(p));

    std::vector<Utils::Triangle> triangles;
    float totalArea = 0.0f;
    for (const auto& [i, j, k] : Engine::PolygonTriangulator::Triangulate(outline)) {
        triangles.push_back({outline[i], outline[j], outline[k]});
        totalArea += Utils::Area(triangles.back());
    }
    if (triangles.empty() || !(totalArea > 0.0f)) {
        Ctx().log.Error("Spawn area '{}': its {} points outline no area; spawning at the area's origin",
                        GetGameObject().Name(), points.size());
        return GetTransform().Position();
    }

    // Area-weighted pick; r can reach totalArea (the engine range is inclusive), and rounding can
    // leave r past the last triangle: both take the last one.
    float r = Ctx().random.Range(0.0f, totalArea);
    const Utils::Triangle* chosen = &triangles.back();
    for (const Utils::Triangle& t : triangles) {
        const float area = Utils::Area(t);
        if (area > r) {
            chosen = &t;
            break;
        }
        r -= area;
    }

    // s = sqrt(u) makes the point uniform over the triangle rather than crowded at vertex A.
    const float u = Ctx().random.Value();
    const float v = Ctx().random.Value();
    const float s = std::sqrt(u);
    const auto& [a, b, c] = *chosen;
    const Engine::Vector2 p = (1.0f - s) * a + s * (1.0f - v) * b + s * v * c;
    return GetTransform().TransformPoint({p.x, 0.0f, p.y});
}

void Curve::Reset() {
    points = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
}

} // namespace AreaSpawner
