#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace AreaSpawner {

// A spawn area: a simple polygon outlined in order by `points`, in the object's local space. Only x
// and z count; the polygon lies in the object's local x-z plane.
class Curve : public Engine::Component {
public:
    std::vector<Engine::Vector3> points;

    // A uniformly random world point inside the polygon. Each call triangulates the outline again
    // (O(n²) for n points), picks a triangle with probability proportional to its area and a uniform
    // point in it, and maps the local point (x, 0, z) through the object's transform. Draws three
    // numbers from the engine random: r for the triangle, then u and v. An outline without area
    // (fewer than three points, or all on a line) logs an error naming the object and
    // returns the object's own position, drawing nothing.
    Engine::Vector3 GetSpawnPosition() const;

    // The outline a freshly added area gets in the editor. It has no area until it is edited.
    void Reset();

    static void Fields(Engine::FieldTable<Curve>& t) { t.Field("points", &Curve::points); }
};

} // namespace AreaSpawner
