#include "engine/nav/NavMeshBuilder.h"

#include "NavTestLevels.h"
#include "tests/support/Scenario.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::NavMeshBuilder;
using Engine::NavMeshBuildSettings;
using Engine::NavMeshGeometry;
using Engine::NavMeshHit;
using Engine::Vector3;

// Whether a point lies on the mesh (within a short vertical reach).
bool OnMesh(Engine::Context& ctx, Vector3 p) {
    NavMeshHit hit;
    return ctx.navigation.SamplePosition(p, 0.3f, hit);
}

// The L path builds, both as one tile and as several, and covers both legs but not the empty corner
// between them, with the walkable edge pulled in by the agent radius.
TEST(NavMeshBuilder, BuildsTheLPathSoloAndTiled) {
    struct Case {
        const char* name;
        float tileSize;
        bool manyTiles;
    };
    for (const Case& c : {Case{"solo", 0.0f, false}, Case{"tiled", 8.0f, true}}) {
        SCOPED_TRACE(c.name);
        NavMeshBuildSettings s;
        s.tileSize = c.tileSize;
        auto mesh = NavTest::Build(NavTest::LPath(), s);
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->PolygonCount(), 0);
        EXPECT_EQ(mesh->TileCount() > 1, c.manyTiles);
        // The edge is pulled in by the radius rounded up to whole cells (0.6), and up to a cell more.
        EXPECT_NEAR(mesh->BoundsMin().x, -1.25f, 0.2f);
        EXPECT_NEAR(mesh->BoundsMax().x, 21.25f, 0.2f);
        EXPECT_NEAR(mesh->BoundsMax().y, 0.0f, 0.25f);

        Testing::Scenario scene;
        scene.Ctx().navigation.SetMesh(mesh);
        EXPECT_TRUE(OnMesh(scene.Ctx(), {0, 0, 5}));
        EXPECT_TRUE(OnMesh(scene.Ctx(), {15, 0, 20}));
        EXPECT_TRUE(OnMesh(scene.Ctx(), {0, 0, 20}));    // the corner square itself
        EXPECT_FALSE(OnMesh(scene.Ctx(), {10, 0, 10}));  // the empty inside of the L
        EXPECT_FALSE(OnMesh(scene.Ctx(), {1.9f, 0, 5})); // within the radius of the edge
    }
}

// A non-convex outline is walkable whichever way its points run, and its notch stays empty.
TEST(NavMeshBuilder, PolygonOfEitherWindingIsWalkable) {
    const std::vector<Vector3> l = {{0, 0, 0}, {12, 0, 0}, {12, 0, 4}, {4, 0, 4}, {4, 0, 12}, {0, 0, 12}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as given");
        std::vector<Vector3> pts = l;
        if (reversed) std::reverse(pts.begin(), pts.end());
        NavMeshGeometry g;
        ASSERT_TRUE(g.AddPolygon(pts));
        EXPECT_EQ(g.TriangleCount(), 4);
        auto mesh = NavTest::Build(g);
        ASSERT_TRUE(mesh);
        Testing::Scenario scene;
        scene.Ctx().navigation.SetMesh(mesh);
        EXPECT_TRUE(OnMesh(scene.Ctx(), {10, 0, 2}));
        EXPECT_TRUE(OnMesh(scene.Ctx(), {2, 0, 10}));
        EXPECT_FALSE(OnMesh(scene.Ctx(), {8, 0, 8}));
    }
}

// A rotated box is walkable on its rotated top: the winding follows the rotation.
TEST(NavMeshBuilder, RotatedBoxTopIsWalkable) {
    NavMeshGeometry g;
    g.AddBox({0, -0.5f, 0}, {20, 1, 4}, Engine::Quaternion::Euler(0, 90, 0)); // now long along z
    auto mesh = NavTest::Build(g);
    ASSERT_TRUE(mesh);
    Testing::Scenario scene;
    scene.Ctx().navigation.SetMesh(mesh);
    EXPECT_TRUE(OnMesh(scene.Ctx(), {0, 0, 8}));
    EXPECT_FALSE(OnMesh(scene.Ctx(), {8, 0, 0}));
}

// Bad input and geometry that gives no mesh are reported with what was wrong, never a crash.
TEST(NavMeshBuilder, ReportsWhyNoMeshWasBuilt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(NavMeshGeometry&, NavMeshBuildSettings&)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", [](NavMeshGeometry&, NavMeshBuildSettings&) {}, "no triangles"},
        {"only a wall",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddPolygon({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
         },
         "no navigation mesh"},
        {"ground narrower than the agent",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddBox({0, -0.5f, 0}, {0.6f, 1, 20});
         },
         "no navigation mesh"},
        {"too steep",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddPolygon({{0, 0, 0}, {10, 0, 0}, {10, 17.32f, 10}, {0, 17.32f, 10}}); // 60 degrees
         },
         "no navigation mesh"},
        {"polygon of two points",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddPolygon({{0, 0, 0}, {1, 0, 0}});
         },
         "shape 0 (polygon): needs at least 3"},
        {"box with a NaN size",
         [nan](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddBox({0, 0, 0}, {10, 1, 10});
             g.AddBox({0, 0, 0}, {nan, 1, 1});
         },
         "shape 1 (box)"},
        {"index out of range",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
         },
         "uses index 3, outside 0..2"},
        {"self-crossing outline",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             g.AddPolygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {12, 0, 5}});
         },
         "crosses itself"},
        {"zero cell size",
         [](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             g = NavTest::Field(10);
             s.cellSize = 0;
         },
         "cellSize 0 is too small"},
        {"slope of 90",
         [](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             g = NavTest::Field(10);
             s.agentMaxSlope = 90;
         },
         "agentMaxSlope 90"},
        {"NaN setting",
         [nan](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             g = NavTest::Field(10);
             s.agentRadius = nan;
         },
         "not a finite number"},
        {"grid too fine for one tile",
         [](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             g = NavTest::Field(2000);
             s.cellSize = 0.1f;
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshGeometry g;
        NavMeshBuildSettings s;
        c.setup(g, s);
        const Engine::NavMeshBuildResult r = NavMeshBuilder::Build(g, s);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

} // namespace
