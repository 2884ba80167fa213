/*
 * Collects boxes, flat polygons and triangle lists into one shared vertex array and one index
 * array, three indices per triangle. Each add takes the next shape number, checks its input and
 * appends only once nothing can refuse it, so a refused shape leaves a message but no geometry.
 * New indices are offset by the vertex count from before the append. Boxes and polygons get their
 * winding from BuilderNormal, while triangle lists keep the winding they came with.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace Engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The normal the navigation builder sees for triangle (a, b, c): cross(b - a, c - a). With +Y up
// this points up for triangles that run clockwise seen from above.
Vector3 BuilderNormal(Vector3 a, Vector3 b, Vector3 c) {
    return Vector3::Cross(b - a, c - a);
}

// Twice the signed area of the 2D polygon (u, v), positive for counter-clockwise.
float SignedArea2(const std::vector<float>& u, const std::vector<float>& v, const std::vector<int>& ring) {
    float sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const int p = ring[i];
        const int q = ring[(i + 1) % ring.size()];
        sum += u[p] * v[q] - u[q] * v[p];
    }
    return sum;
}

// Twice the signed area of triangle (a, b, c): positive when c lies left of the line from a to b,
// zero when all three are in line. For (0,0), (1,0), (0,1) it gives 1 * 1 - 0 * 0 = 1.
float Cross2(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

// Shape numbers restart at 0 too, so later messages count from the first shape added after this
// call.
void NavMeshGeometry::Clear() {
    vertices.clear();
    indices.clear();
    errors.clear();
    shapeCount = 0;
}

// Takes indices into the whole soup, so callers add their base first.
void NavMeshGeometry::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

bool NavMeshGeometry::AddBox(Vector3 center, Vector3 size, Quaternion rotation) {
    // The number is taken before the checks, so refused shapes count too and a message's number
    // follows the order of the calls.
    const int shape = shapeCount++;
    const bool rotationFinite = std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                                std::isfinite(rotation.z) && std::isfinite(rotation.w);
    if (!Finite(center) || !Finite(size) || !rotationFinite) {
        errors.push_back(fmt::format("shape {0} (box): center, size or rotation is not finite", shape));
        return false;
    }
    const Quaternion q = rotation.Normalized();
    const Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sign on each axis: i = 5 (binary 101) is the corner +x, -y, +z.
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(center + q * local);
    }
    // Each face as four corner bits (x = 1, y = 2, z = 4) in ring order, with its outward axis.
    struct Face {
        int c[4];
        Vector3 outward;
    };
    static constexpr Face faces[6] = {
        {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 5, 4}, {0, -1, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},
        {{0, 2, 6, 4}, {-1, 0, 0}}, {{4, 5, 7, 6}, {0, 0, 1}},  {{0, 1, 3, 2}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        int a = base + f.c[0], b = base + f.c[1], c = base + f.c[2], d = base + f.c[3];
        // Orient by the rotated outward axis, so the winding never depends on the ring order above.
        const Vector3 n =
            BuilderNormal(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)],
                          vertices[static_cast<std::size_t>(c)]);
        // Swapping b and d reverses the ring but keeps the diagonal a-c that both triangles share.
        // On an unrotated box the top corners 2, 3, 7 give a normal pointing down, so the ring 2,
        // 3, 7, 6 becomes 2, 6, 7, 3.
        if (Vector3::Dot(n, q * f.outward) < 0) std::swap(b, d);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    return true;
}

bool NavMeshGeometry::AddPolygon(const std::vector<Vector3>& points) {
    const int shape = shapeCount++;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Has to run before repeated points are dropped: comparisons with NaN are false, so a NaN
        // point could vanish there as a repeat instead of being reported.
        if (!Finite(points[i])) {
            errors.push_back(fmt::format("shape {0} (polygon): point {1} is not finite", shape, i));
            return false;
        }
    }
    // Drop repeated consecutive points (and a closing point equal to the first).
    std::vector<Vector3> pts;
    // The limit is on the squared distance, so a point within 1e-6 units of the last kept one
    // goes.
    for (const Vector3& p : points)
        if (pts.empty() || Vector3::SqrDistance(pts.back(), p) > 1e-12f) pts.push_back(p);
    if (pts.size() > 1 && Vector3::SqrDistance(pts.front(), pts.back()) <= 1e-12f) pts.pop_back();
    if (pts.size() < 3) {
        errors.push_back(
            fmt::format("shape {0} (polygon): needs at least 3 distinct points, has {1}", shape, pts.size()));
        return false;
    }
    // Newell normal: the plane to project on is the one across its largest component.
    Vector3 n;
    // Each component ends up as twice the signed area of the outline seen along that axis, which
    // also holds for concave outlines. Lobes of opposite winding cancel, so an even figure of
    // eight is refused below as having no area.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector3& p = pts[i];
        const Vector3& q = pts[(i + 1) % pts.size()];
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
    }
    if (n.SqrMagnitude() < 1e-12f) {
        errors.push_back(fmt::format("shape {0} (polygon): the points enclose no area", shape));
        return false;
    }
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Dropping the largest component keeps the projection from collapsing to a line; ties prefer
    // y, then x. A ground polygon with n = (0, 2, 0) drops y and is worked on as u = x, v = z.
    const int dropAxis = (ay >= ax && ay >= az) ? 1 : (ax >= az ? 0 : 2);
    std::vector<float> u(pts.size()), v(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        u[i] = pts[i][dropAxis == 0 ? 1 : 0];
        v[i] = pts[i][dropAxis == 2 ? 1 : 2];
    }
    // A crossing outline has no proper triangulation: refuse it (O(n^2) edge pairs).
    auto segmentsCross = [&](std::size_t i, std::size_t j) {
        const std::size_t n = pts.size();
        const std::size_t i2 = (i + 1) % n, j2 = (j + 1) % n;
        const float d1 = Cross2(u[i], v[i], u[i2], v[i2], u[j], v[j]);
        const float d2 = Cross2(u[i], v[i], u[i2], v[i2], u[j2], v[j2]);
        const float d3 = Cross2(u[j], v[j], u[j2], v[j2], u[i], v[i]);
        const float d4 = Cross2(u[j], v[j], u[j2], v[j2], u[i2], v[i2]);
        // Each edge's ends must lie strictly on opposite sides of the other edge, so outlines that
        // only touch or overlap in line pass here and are left to the ear clipping.
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Edge i + 1 shares a point with edge i, so testing starts at i + 2.
        for (std::size_t j = i + 2; j < pts.size(); ++j) {
            if (i == 0 && j == pts.size() - 1) continue; // neighbours through the closing edge
            if (segmentsCross(i, j)) {
                errors.push_back(fmt::format(
                    "shape {0} (polygon): the outline crosses itself (edges {1} and {2})", shape, i, j));
                return false;
            }
        }
    }
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    // The ear test below takes a positive Cross2 as a convex corner, which holds only on a
    // counter-clockwise ring. Only the index order is reversed; pts stays as it is.
    if (SignedArea2(u, v, ring) < 0) std::reverse(ring.begin(), ring.end());

    // Ear clipping on the counter-clockwise ring: O(n^3) worst case, fine for hand-made outlines.
    std::vector<int> tris;
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            if (Cross2(u[a], v[a], u[b], v[b], u[c], v[c]) <= 0) continue; // reflex or flat corner
            bool inside = false;
            for (int p : ring) {
                if (p == a || p == b || p == c) continue;
                // Points on the border count as inside, so no ear is cut along another corner of
                // the outline.
                if (Cross2(u[a], v[a], u[b], v[b], u[p], v[p]) >= 0 &&
                    Cross2(u[b], v[b], u[c], v[c], u[p], v[p]) >= 0 &&
                    Cross2(u[c], v[c], u[a], v[a], u[p], v[p]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            tris.insert(tris.end(), {a, b, c});
            // Each pass removes one corner and adds one triangle, so n points give n - 2
            // triangles, counting the last one added after the loop.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            errors.push_back(fmt::format("shape {0} (polygon): the outline crosses itself", shape));
            return false;
        }
    }
    tris.insert(tris.end(), {ring[0], ring[1], ring[2]});

    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), pts.begin(), pts.end());
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        // Tested in 3D because the ring is ordered in (u, v), not by facing. Ground points (0,0),
        // (1,0), (1,1) in x, z run counter-clockwise and give y = -1, so b and c swap. A vertical
        // triangle with y = 0 keeps its order.
        if (BuilderNormal(pts[static_cast<std::size_t>(a)], pts[static_cast<std::size_t>(b)],
                          pts[static_cast<std::size_t>(c)])
                .y < 0)
            std::swap(b, c);
        AddTriangle(base + a, base + b, base + c);
    }
    return true;
}

bool NavMeshGeometry::AddTriangles(const std::vector<Vector3>& points,
                                   const std::vector<int>& triangleIndices) {
    const int shape = shapeCount++;
    if (triangleIndices.size() % 3 != 0) {
        errors.push_back(fmt::format("shape {0} (triangles): {1} indices is not a multiple of 3", shape,
                                     triangleIndices.size()));
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i])) {
            errors.push_back(fmt::format("shape {0} (triangles): point {1} is not finite", shape, i));
            return false;
        }
    }
    for (std::size_t i = 0; i < triangleIndices.size(); ++i) {
        if (triangleIndices[i] < 0 || static_cast<std::size_t>(triangleIndices[i]) >= points.size()) {
            // Position i / 3 names the triangle: entry 7 belongs to triangle 2. The signed cast
            // makes an empty point list read 0..-1 instead of wrapping to a huge number.
            errors.push_back(fmt::format("shape {0} (triangles): triangle {1} uses index {2}, outside 0..{3}",
                                         shape, i / 3, triangleIndices[i],
                                         static_cast<long>(points.size()) - 1));
            return false;
        }
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (int index : triangleIndices)
        indices.push_back(base + index);
    return true;
}

} // namespace Engine
