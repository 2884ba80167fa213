// Checks that triangulation covers each outline exactly: the triangles' areas add up to the polygon's
// for convex, concave, clockwise and collinear outlines, and degenerate outlines give nothing.
#include "engine/geometry/PolygonTriangulator.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Engine::PolygonTriangulator;
using Engine::Vector2;

// Sums areas without their signs, so triangles of opposite winding can't cancel each other out.
// Each triple holds indices into the outline, so they must be below its size.
float TrianglesArea(const std::vector<Vector2>& p, const std::vector<std::array<int, 3>>& tris) {
    float sum = 0;
    for (auto& t : tris) {
        Vector2 a = p[static_cast<std::size_t>(t[0])], b = p[static_cast<std::size_t>(t[1])],
                c = p[static_cast<std::size_t>(t[2])];
        // Half the cross product of two edges: (0,0), (1,0), (0,1) gives |1 * 1 - 0 * 0| / 2 =
        // 0.5.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return sum;
}

TEST(PolygonTriangulator, CoversTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::size_t triangles; // 0: any count
    };
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
        {"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
        {"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 4},
        {"collinear edge point", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 0}, // 2 or 3, both cover it
        {"arrow (concave)", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, 2},
    };
    for (const Case& c : cases) {
        auto tris = PolygonTriangulator::Triangulate(c.outline);
        if (c.triangles) {
            EXPECT_EQ(tris.size(), c.triangles) << c.name;
        }
        // Dropping the sign lets both windings share one check. The arrow's area is 6; cutting it
        // across the notch, from (0,0) to (4,0), also makes two triangles, but their areas 8 and 2
        // add up to 10, so the count alone would miss it.
        float expected = std::fabs(PolygonTriangulator::SignedDoubleArea(c.outline)) * 0.5f;
        EXPECT_NEAR(TrianglesArea(c.outline, tris), expected, 1e-4f) << c.name;
    }
}

TEST(PolygonTriangulator, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(PolygonTriangulator::Triangulate({}).empty());
    EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}}).empty());
    // Enough points for a triangle, but all on one line, so they enclose no area.
    EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}

} // namespace
