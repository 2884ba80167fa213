#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

// Triangle soup in world space that a navigation mesh is built from: the level's walkable geometry
// (ground, path, ramps) and any solid shapes standing on it. Shapes are added one by one; a shape
// with bad values (non-finite, fewer than three distinct points, no area) is refused, leaves the
// soup unchanged and records an error naming it, which the builder reports.
class NavMeshGeometry {
public:
    // A solid box: all six faces, wound to face outward, so its top is walkable and its sides are
    // walls. `size` is the full extent on each local axis (negative components count as positive).
    bool AddBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity());
    // A flat simple polygon (convex or not, points in order, either winding), triangulated by ear
    // clipping. Its triangles are turned to face up, so a polygon lying on the ground is walkable
    // from above whichever way its points run.
    bool AddPolygon(const std::vector<Vector3>& points);
    // A raw triangle list: three indices per triangle into `points`, wound clockwise seen from the
    // side that faces outward (the engine's front-face convention). Bad indices refuse the whole list.
    bool AddTriangles(const std::vector<Vector3>& points, const std::vector<int>& triangleIndices);

    const std::vector<Vector3>& Vertices() const { return vertices; }
    // Three indices per triangle.
    const std::vector<int>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }
    // Every refused shape, in the order they were added ("box 2: size is not finite").
    const std::vector<std::string>& Errors() const { return errors; }
    void Clear();

private:
    void AddTriangle(int a, int b, int c);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<std::string> errors;
    int shapeCount = 0;
};

} // namespace Engine
