#include "engine/nav/NavigationWorld.h"

#include "NavTestLevels.h"
#include "tests/support/Scenario.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::NavMeshHit;
using Engine::NavMeshPath;
using Engine::NavMeshPathStatus;
using Engine::Vector3;

// Nearest-point sampling: on the mesh, above it, beside it within and beyond the distance, anywhere
// with an unbounded distance, and bad or meshless queries.
TEST(NavigationWorld, SamplePositionFindsTheNearestPointWithinTheDistance) {
    Testing::Scenario scene;
    auto& nav = scene.Ctx().navigation;
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 5}, 1, hit)) << "no mesh yet";
    nav.SetMesh(NavTest::Build(NavTest::LPath()));

    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected; // checked when found
        float distance;
    };
    // The walkable edge lies 0.9 inside each box side (the radius in whole cells, plus a cell).
    const Case cases[] = {
        {"on the mesh", {0, 0, 5}, 0.5f, true, {0, 0, 5}, 0},
        {"above it", {0, 1.5f, 5}, 2, true, {0, 0, 5}, 1.5f},
        {"beside it, within", {4.5f, 0, 5}, 4, true, {1.1f, 0, 5}, 3.4f},
        {"beside it, beyond", {4.5f, 0, 5}, 2.5f, false, {}, 0},
        {"inside the L, nearest leg", {10, 0, 15}, 5, true, {10, 0, 18.9f}, 3.9f},
        {"far away, unbounded", {0, 0, -1000}, inf, true, {0, 0, -1.1f}, 998.9f},
        {"far away, bounded", {0, 0, -1000}, 900, false, {}, 0},
        {"beyond reach", {0, 0, 1e30f}, inf, false, {}, 0},
        {"NaN point", {std::nanf(""), 0, 0}, inf, false, {}, 0},
        {"negative distance", {0, 0, 5}, -1, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nav.SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
        EXPECT_NEAR(hit.distance, c.distance, 0.35f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.point), 1e-3f);
    }
}

// A planned path around the L turns the corner, and an end off the mesh makes no path.
TEST(NavigationWorld, CalculatePathTurnsTheCorner) {
    Testing::Scenario scene;
    auto& nav = scene.Ctx().navigation;
    nav.SetMesh(NavTest::Build(NavTest::LPath()));
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(NavTest::LStart, NavTest::LEnd, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(path.Length(), Vector3::Distance(NavTest::LStart, NavTest::LEnd) + 5);
    EXPECT_NEAR(path.corners.back().x, 20, 0.1f);
    EXPECT_FALSE(nav.CalculatePath(NavTest::LStart, {500, 0, 500}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

// Out-of-range settings are clamped with a warning rather than breaking the crowd.
TEST(NavigationWorld, ClampsBadSettings) {
    Testing::Scenario scene;
    auto& nav = scene.Ctx().navigation;
    Engine::NavigationSettings s;
    s.agentCapacity = 0;
    s.maxStepSeconds = std::nanf("");
    nav.SetSettings(s);
    EXPECT_EQ(nav.AgentCapacity(), 1);
    EXPECT_GT(nav.Settings().maxStepSeconds, 0);
    EXPECT_TRUE(scene.Ctx().log.Contains("clamped"));
}

} // namespace
