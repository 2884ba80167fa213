// Checks that a level's walkable ground becomes the navigation mesh when it loads: solid boxes under
// the surface count, triggers and moving bodies do not, and ground with no walkable area is reported.
#include "engine/nav/NavMeshSurface.h"

#include "ContentFolder.h"
#include "Scenario.h"

#include <gtest/gtest.h>

namespace {

TEST(NavMeshSurface, TheLevelGroundBecomesTheMeshWhenTheSceneLoads) {
    Testing::ContentFolder folder;
    // An L of two path boxes, a trigger zone and a falling crate; only the path is walkable.
    folder.Write("scenes/level.json",
                 R"({"objects": [{"name": "Ground", "components": [{"type": "NavMeshSurface"}],
        "children": [
          {"name": "Leg1", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 24]}}]},
          {"name": "Leg2", "position": [10, -0.5, 20], "components": [{"type": "BoxCollider", "fields": {"size": [24, 1, 4]}}]},
          {"name": "Zone", "position": [-20, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [6, 1, 6], "isTrigger": true}}]},
          {"name": "Crate", "position": [40, 0, 40], "components": [{"type": "BoxCollider", "fields": {"size": [6, 1, 6]}}, {"type": "Rigidbody"}]}
        ]}]})");
    Testing::Scenario s;
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    s.Ctx().assets.SetLoadFrames(0);
    auto scene = s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/level"));
    ASSERT_TRUE(scene.IsDone()) << scene.Error();
    auto* surface = s.Ctx().world.FindObjectOfType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->BoxCount(), 2);
    Engine::NavMeshHit hit;
    EXPECT_TRUE(s.Ctx().navigation.SamplePosition({0, 0, 5}, 1.0f, hit));
    EXPECT_TRUE(s.Ctx().navigation.SamplePosition({18, 0, 20}, 1.0f, hit));
    EXPECT_FALSE(s.Ctx().navigation.SamplePosition({-20, 0, 0}, 1.0f, hit));    // the trigger
    EXPECT_FALSE(s.Ctx().navigation.SamplePosition({40, 0.5f, 40}, 1.0f, hit)); // the crate
}

TEST(NavMeshSurface, GroundWithoutAnyBoxIsReported) {
    Testing::Scenario s;
    auto* go = s.Create("Ground");
    go->AddComponent<Engine::NavMeshSurface>();
    EXPECT_TRUE(s.Ctx().log.Contains("navigation mesh of 'Ground'"));
}

} // namespace
