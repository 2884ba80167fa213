/*
 * Cuts corners off a ring of outline indexes until three are left. Triangulate takes the winding
 * from the sign of SignedDoubleArea and reverses a clockwise outline, so that the corner and
 * containment tests, both built on Cross, can assume counter-clockwise order. Only the ring
 * shrinks; the points stay put, so the indexes in the result refer to the caller's outline.
 */
#include "engine/geometry/PolygonTriangulator.h"

#include <cmath>

namespace Engine {

namespace {

// Positive when o, a, b turn left, zero when they are collinear: (0,0), (1,0), (1,1) gives 1·1 −
// 0·1 = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

} // namespace

// Shoelace sum, where the modulo joins the last point to the first. The unit square (0,0), (1,0),
// (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float PolygonTriangulator::SignedDoubleArea(const std::vector<Vector2>& outline) {
    float sum = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<std::array<int, 3>> PolygonTriangulator::Triangulate(const std::vector<Vector2>& outline) {
    std::vector<std::array<int, 3>> out;
    const int n = static_cast<int>(outline.size());
    if (n < 3) return out;
    const float area = SignedDoubleArea(outline);
    if (std::fabs(area) < 1e-12f) return out;
    const bool ccw = area > 0;

    // Work on a counter-clockwise index ring.
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ring[static_cast<std::size_t>(i)] = ccw ? i : n - 1 - i;
    auto pt = [&](int idx) { return outline[static_cast<std::size_t>(idx)]; };

    int guard = 0;
    // A pass removes one point or leaves the loop. The scan starts afresh after a removal because
    // erase shifts the positions behind it.
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        const int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = ring[static_cast<std::size_t>((i + m - 1) % m)];
            int ib = ring[static_cast<std::size_t>(i)];
            int ic = ring[static_cast<std::size_t>((i + 1) % m)];
            Vector2 a = pt(ia), b = pt(ib), c = pt(ic);
            float turn = Cross(a, b, c);
            if (turn <= 0) {
                // A collinear point with no area on either side can simply be dropped.
                if (turn == 0 && Vector2::Dot(b - a, c - b) >= 0) {
                    // A dot product of zero or more means the path runs straight on or repeats a
                    // point; a spike that doubles back has a negative one and stays.
                    ring.erase(ring.begin() + i);
                    clipped = true;
                    break;
                }
                continue; // reflex vertex
            }
            bool blocked = false;
            for (int j = 0; j < m && !blocked; ++j) {
                int ij = ring[static_cast<std::size_t>(j)];
                if (ij == ia || ij == ib || ij == ic) continue;
                blocked = InTriangle(pt(ij), a, b, c);
            }
            if (blocked) continue;
            out.push_back(ccw ? std::array<int, 3>{ia, ib, ic} : std::array<int, 3>{ic, ib, ia});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what was found
    }
    if (ring.size() == 3) {
        int ia = ring[0], ib = ring[1], ic = ring[2];
        if (std::fabs(Cross(pt(ia), pt(ib), pt(ic))) > 0)
            out.push_back(ccw ? std::array<int, 3>{ia, ib, ic} : std::array<int, 3>{ic, ib, ia});
    }
    return out;
}

} // namespace Engine
