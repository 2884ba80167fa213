// Checks every shipped level scene's ground: the crowd can walk from each spawn area to the chest; a
// tap beside the path, where the crowd is not, still aims a skill (the camera's ray meets a collider
// on the skills' surface layer); that field never widens the walkable ground (the navigation mesh is
// built from the path's boxes alone, so points on the field are off the mesh and snap back to the
// path); the chest and the stands are on screen.
#include "engine/Context.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/common/GameTypes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The layer mask every shipped skill button aims on (the default layer).
constexpr Engine::LayerMask Surface{1u};

TEST(LevelGround, ATapBesideThePathAimsAndThePathAloneIsWalkable) {
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CHESTGUARD_CONTENT_DIR) /
                                                                 "scenes/levels"))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    ASSERT_GE(scenes.size(), 14u) << "a scene for every biome";
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Engine::ContextSettings settings;
        settings.logLevel = Engine::LogLevel::Off;
        Engine::Context context(settings);
        Base::RegisterGameTypes(context.types);
        context.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/levels/" + scene));
        for (int i = 0; i < 3; ++i)
            context.Step();

        Engine::Camera* camera = Engine::Camera::Main(context.world);
        ASSERT_NE(camera, nullptr);
        const auto surfaces = context.world.FindObjectsOfType<Engine::NavMeshSurface>();
        ASSERT_EQ(surfaces.size(), 1u);
        ASSERT_TRUE(context.navigation.HasMesh());

        // Points of the field at least 6 m from every box of the walkable ground, on screen: each
        // must meet the surface layer, under the path's top, and be off the walkable mesh.
        std::vector<Engine::BoxCollider*> boxes;
        surfaces[0]->GetGameObject().GetComponentsInChildren<Engine::BoxCollider>(boxes);
        ASSERT_FALSE(boxes.empty());
        auto distanceToPath = [&](float x, float z) {
            float best = 1e9f;
            for (const Engine::BoxCollider* box : boxes) {
                const Engine::Vector3 c = box->GetTransform().Position();
                const Engine::Vector3 half = box->Size() * 0.5f;
                const float dx = std::max(std::fabs(x - c.x) - half.x, 0.0f);
                const float dz = std::max(std::fabs(z - c.z) - half.z, 0.0f);
                best = std::min(best, std::sqrt(dx * dx + dz * dz));
            }
            return best;
        };
        int tried = 0;
        for (float x = -40.0f; x <= 40.0f; x += 3.0f)
            for (float z = -10.0f; z <= 50.0f; z += 3.0f) {
                const Engine::Vector3 beside{x, 0.0f, z};
                const Engine::Vector3 view = camera->WorldToViewportPoint(beside);
                if (distanceToPath(x, z) < 6.0f || view.z <= 0 || view.x < 0.05f || view.x > 0.95f ||
                    view.y < 0.12f || view.y > 0.88f)
                    continue;
                ++tried;
                const Engine::Vector3 screen = camera->WorldToScreenPoint(beside);
                Engine::RaycastHit hit;
                ASSERT_TRUE(context.physics.Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit,
                                                    Engine::PhysicsWorld::Infinity, Surface))
                    << "beside the path at " << x << ", " << z;
                EXPECT_NEAR(hit.point.x, x, 0.5f);
                EXPECT_NEAR(hit.point.z, z, 0.5f);
                EXPECT_LT(hit.point.y, 0.0f) << "the field lies under the path's top, at " << x << ", " << z;
                Engine::NavMeshHit onMesh;
                ASSERT_TRUE(context.navigation.SamplePosition(hit.point, 100.0f, onMesh));
                EXPECT_GT((onMesh.position - hit.point).Magnitude(), 4.0f)
                    << "the field must not be walkable, at " << x << ", " << z;
            }
        EXPECT_GT(tried, 10) << "points of the field on screen";
        EXPECT_EQ(surfaces[0]->BoxCount(), static_cast<int>(boxes.size()));

        Engine::GameObject* chest = context.world.Find("Chest");
        ASSERT_TRUE(chest);
        for (const char* area : {"SpawnArea1", "SpawnArea2"}) {
            Engine::GameObject* spawn = context.world.Find(area);
            ASSERT_TRUE(spawn) << area;
            Engine::NavMeshPath path;
            ASSERT_TRUE(context.navigation.CalculatePath(spawn->GetTransform().Position(),
                                                         chest->GetTransform().Position(), path))
                << area;
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::Complete) << area;
        }
        // On screen: the chest and every stand project inside a portrait phone's view, clear of the
        // bars at its top and bottom.
        std::vector<Engine::GameObject*> shown{chest};
        for (int i = 1; i <= 4; ++i)
            if (Engine::GameObject* stand = context.world.Find("Stand" + std::to_string(i))) shown.push_back(stand);
        for (Engine::GameObject* go : shown) {
            const Engine::Vector3 p = camera->WorldToViewportPoint(go->GetTransform().Position());
            EXPECT_TRUE(p.z > 0 && p.x > 0.03f && p.x < 0.97f && p.y > 0.12f && p.y < 0.88f)
                << go->Name() << " at viewport " << p.x << ", " << p.y;
        }
    }
}

} // namespace
