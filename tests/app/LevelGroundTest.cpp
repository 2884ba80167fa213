// Checks the shipped level scenes' ground for the skills: a tap beside the path, where the crowd is
// not, still aims (the camera's ray meets a collider on the skills' surface layer), and that field
// beside the path never widens the walkable ground (the navigation mesh is built from the path's
// boxes alone, so points on the field are off the mesh and snap back to the path).
#include "engine/Context.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/common/GameTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The layer mask every shipped skill button aims on (the default layer).
constexpr Engine::LayerMask Surface{1u};

TEST(LevelGround, ATapBesideThePathAimsAndThePathAloneIsWalkable) {
    for (const std::string scene : {"robots", "ducks", "vegetables", "city", "special", "tutorial"}) {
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

        // Every box of the walkable ground, widened by 6 m to either side: its corners are beside
        // the path, on screen, and must meet the surface layer.
        std::vector<Engine::BoxCollider*> boxes;
        surfaces[0]->GetGameObject().GetComponentsInChildren<Engine::BoxCollider>(boxes);
        ASSERT_FALSE(boxes.empty());
        for (const Engine::BoxCollider* box : boxes) {
            const Engine::Vector3 centre = box->GetTransform().Position();
            const Engine::Vector3 half = box->Size() * 0.5f;
            for (const float sx : {-1.0f, 1.0f})
                for (const float sz : {-1.0f, 1.0f}) {
                    const Engine::Vector3 beside{centre.x + sx * (half.x + 6.0f), 0.0f,
                                                 centre.z + sz * (half.z + 6.0f)};
                    const Engine::Vector3 screen = camera->WorldToScreenPoint(beside);
                    Engine::RaycastHit hit;
                    ASSERT_TRUE(context.physics.Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit,
                                                        Engine::PhysicsWorld::Infinity, Surface))
                        << "beside the box of " << box->GetGameObject().Name() << " at " << beside.x << ", "
                        << beside.z;
                    EXPECT_NEAR(hit.point.x, beside.x, 0.5f);
                    EXPECT_NEAR(hit.point.z, beside.z, 0.5f);
                    EXPECT_LT(hit.point.y, 0.0f) << "the field lies under the path's top";
                    Engine::NavMeshHit onMesh;
                    ASSERT_TRUE(context.navigation.SamplePosition(hit.point, 100.0f, onMesh));
                    EXPECT_GT((onMesh.position - hit.point).Magnitude(), 4.0f)
                        << "the field must not be walkable";
                }
        }
        EXPECT_EQ(surfaces[0]->BoxCount(), static_cast<int>(boxes.size()));
    }
}

} // namespace
