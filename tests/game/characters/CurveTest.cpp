// Checks the spawn area's random point: it stays inside the outline (also a concave one, whose notch
// a naive fan of triangles would cover), spreads over the triangles in proportion to their areas and
// uniformly inside each, follows the area object's transform, and an outline without area is
// reported instead of producing a point.
#include "game/characters/Curve.h"

#include "GameScenario.h"
#include "engine/core/Transform.h"
#include "game/characters/Utils.h"

#include <gtest/gtest.h>

namespace {

using AreaSpawner::Curve;
using AreaSpawner::Utils;
using Engine::Vector3;

constexpr float Eps = 1e-5f;

TEST(AreaUtils, HeronAreaAndPlanePoint) {
    struct Case {
        Utils::Triangle triangle;
        float area;
    };
    const Case cases[] = {
        {{{{0, 0}, {3, 0}, {0, 4}}}, 6.0f},     // the 3-4-5 triangle
        {{{{0, 0}, {0, 4}, {3, 0}}}, 6.0f},     // either winding
        {{{{1, 1}, {2, 2}, {3, 3}}}, 0.0f},     // flat: zero, not NaN
        {{{{2, 2}, {2, 2}, {2, 2}}}, 0.0f},     // a single point
        {{{{-1, 0}, {1, 0}, {0, 1.5f}}}, 1.5f}, // isosceles
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Utils::Area(c.triangle), c.area, 1e-5f);
    const Engine::Vector2 p = Utils::ToVector2({1.0f, 7.0f, -2.0f});
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, -2.0f);
}

TEST(Curve, TriangleAreaGivesOnlyPointsInsideItAndUniformlySpread) {
    Testing::GameScenario s(42);
    auto* curve = s.Create("Area")->AddComponent<Curve>();
    curve->points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    constexpr int Draws = 4000;
    double sumX = 0.0, sumZ = 0.0;
    for (int i = 0; i < Draws; ++i) {
        const Vector3 p = curve->GetSpawnPosition();
        ASSERT_GE(p.x, -Eps) << i;
        ASSERT_GE(p.z, -Eps) << i;
        ASSERT_LE(p.x + p.z, 1.0f + Eps) << i;
        ASSERT_EQ(p.y, 0.0f) << i;
        sumX += p.x;
        sumZ += p.z;
    }
    // A uniform point has the centroid (1/3, 1/3) as its mean; without the square root of u the
    // points crowd at the first vertex and the mean falls to 1/4.
    EXPECT_NEAR(sumX / Draws, 1.0 / 3.0, 0.02);
    EXPECT_NEAR(sumZ / Draws, 1.0 / 3.0, 0.02);
}

TEST(Curve, ConcaveAreaIsCoveredInProportionToItsParts) {
    // An L of area 5: the corner square [0,1]², the long arm [1,4]×[0,1] (area 3) and the short arm
    // [0,1]×[1,2]; the notch x > 1, z > 1 is outside. The outline starts at a vertex whose fan would
    // cross the notch.
    Testing::GameScenario s(7);
    auto* curve = s.Create("Area")->AddComponent<Curve>();
    curve->points = {{1, 0, 2}, {0, 0, 2}, {0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {1, 0, 1}};
    constexpr int Draws = 5000;
    int corner = 0, longArm = 0, shortArm = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vector3 p = curve->GetSpawnPosition();
        ASSERT_FALSE(p.x > 1.0f + Eps && p.z > 1.0f + Eps) << "in the notch: " << p.x << ", " << p.z;
        ASSERT_TRUE(p.x >= -Eps && p.x <= 4.0f + Eps && p.z >= -Eps && p.z <= 2.0f + Eps);
        if (p.x > 1.0f)
            ++longArm;
        else if (p.z > 1.0f)
            ++shortArm;
        else
            ++corner;
    }
    EXPECT_NEAR(longArm / double(Draws), 0.6, 0.03);
    EXPECT_NEAR(corner / double(Draws), 0.2, 0.03);
    EXPECT_NEAR(shortArm / double(Draws), 0.2, 0.03);
}

TEST(Curve, PointsFollowTheAreaObjectsTransform) {
    // The same seed draws the same local point; the moved, turned and scaled area must return exactly
    // its transform of that point.
    const std::vector<Vector3> outline = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    Testing::GameScenario plain(99), placed(99);
    auto* reference = plain.Create("Area")->AddComponent<Curve>();
    reference->points = outline;
    auto* parent = placed.Create("Level");
    parent->GetTransform().SetPosition({10.0f, 5.0f, -3.0f});
    auto* areaObject = placed.Create("Area", &parent->GetTransform());
    areaObject->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    areaObject->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* curve = areaObject->AddComponent<Curve>();
    curve->points = outline;
    for (int i = 0; i < 50; ++i) {
        const Vector3 local = reference->GetSpawnPosition();
        const Vector3 world = curve->GetSpawnPosition();
        const Vector3 expected = areaObject->GetTransform().TransformPoint(local);
        ASSERT_NEAR(Vector3::Distance(world, expected), 0.0f, 1e-4f) << i;
        // Turned 90° about y: local +x runs along world −z, local +z along world +x.
        EXPECT_NEAR(world.y, 5.0f, 1e-4f);
        EXPECT_GE(world.x, 10.0f - 1e-4f);
        EXPECT_LE(world.x, 12.0f + 1e-4f);
        EXPECT_LE(world.z, -3.0f + 1e-4f);
        EXPECT_GE(world.z, -7.0f - 1e-4f);
    }
}

TEST(Curve, OutlineWithoutAreaIsReportedAndGivesTheAreaOrigin) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
    };
    Testing::GameScenario editor;
    auto* fresh = editor.Create("New")->AddComponent<Curve>();
    fresh->Reset(); // the editor's starting outline lies on the line z = 0
    const Case cases[] = {
        {"no points", {}},
        {"two points", {{0, 0, 0}, {1, 0, 1}}},
        {"editor reset", fresh->points},
        {"same x-z, different heights", {{0, 0, 0}, {0, 3, 0}, {0, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::GameScenario s;
        auto* object = s.Create("BrokenArea");
        object->GetTransform().SetPosition({3.0f, 1.0f, 4.0f});
        auto* curve = object->AddComponent<Curve>();
        curve->points = c.points;
        const Vector3 p = curve->GetSpawnPosition();
        EXPECT_EQ(p, Vector3(3.0f, 1.0f, 4.0f));
        EXPECT_TRUE(s.Ctx().log.Contains("Spawn area 'BrokenArea'"));
    }
}

} // namespace
