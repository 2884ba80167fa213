// Checks the physics queries: nearest ray hits with layer masks and unbounded length, all hits, sphere
// casts (including colliders the sphere starts in), overlap results in creation order, the trigger
// option, and that disabled, deactivated or destroyed colliders are not seen.
#include "Scenario.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::LayerMask;
using Engine::QueryTriggers;
using Engine::RaycastHit;
using Engine::SphereCollider;
using Engine::Vector3;

class PhysicsQuery : public ::testing::Test {
protected:
    Engine::PhysicsWorld& Physics() { return s.Ctx().physics; }

    template <typename T> T* Add(const char* name, Vector3 position, int layer = 0) {
        Engine::GameObject* go = s.Create(name);
        go->GetTransform().SetPosition(position);
        go->SetLayer(layer);
        return go->AddComponent<T>();
    }

    Testing::Scenario s;
};

TEST_F(PhysicsQuery, RayHitsNearestColliderInTheMask) {
    auto* near = Add<BoxCollider>("near", {0, 0, 5}, 3);
    auto* far = Add<SphereCollider>("far", {0, 0, 10}, 0);
    (void)near;
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // A mask without layer 3 sees through the box to the sphere (radius 0.5 around z = 10).
    ASSERT_TRUE(
        Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, Engine::PhysicsWorld::Infinity, ~LayerMask{1u << 3}));
    EXPECT_EQ(hit.collider.Get(), far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);

    // Limited length stops short of both; the opposite direction has nothing.
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQuery, UnboundedRayReachesFarCollidersPrecisely) {
    Add<BoxCollider>("wall", {0, 0, 800});
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Engine::Ray({0, 0, 0}, {0, 0, 2}), hit));
    EXPECT_NEAR(hit.distance, 799.5f, 1e-2f);
}

TEST_F(PhysicsQuery, RaycastAllListsEveryColliderNearestFirst) {
    Add<BoxCollider>("c", {0, 0, 9});
    Add<BoxCollider>("a", {0, 0, 3});
    Add<SphereCollider>("b", {0, 0, 6});
    const auto hits = Physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GetGameObject()->Name(), "a");
    EXPECT_EQ(hits[1].GetGameObject()->Name(), "b");
    EXPECT_EQ(hits[2].GetGameObject()->Name(), "c");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsQuery, RayFollowsMovedTransformsAndScale) {
    auto* box = Add<BoxCollider>("box", {0, 0, 5});
    box->GetTransform().SetPosition({0, 0, 20});
    box->GetTransform().SetLocalScale({4, 4, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-2f);
    // The box is now 4 wide: a ray 1.5 to the side still hits it.
    EXPECT_TRUE(Physics().Raycast({1.5f, 0, 0}, {0, 0, 1}));
}

// A crowd's collider (its layer does not meet itself) that moves a little keeps its place in the
// broadphase, and its Bullet object may be left behind until something needs it. A ray, a sphere
// cast and an overlap placed to touch only the capsule's new side (x 0.6 instead of 0.5) find it
// there; with syncing off they find it where the last step put it.
TEST(PhysicsQueries, SeeACrowdMemberWhereItMovedTo) {
    struct Case {
        const char* name;
        // Finds a capsule whose side reaches x = edge − 0.02, and none that stops 0.1 short of it.
        bool (*touches)(Engine::PhysicsWorld&, float edge);
    };
    const Case cases[] = {
        {"ray",
         [](Engine::PhysicsWorld& p, float edge) {
             return p.Raycast({edge - 0.02f, 0, -5}, {0, 0, 1});
         }},
        {"sphere cast",
         [](Engine::PhysicsWorld& p, float edge) {
             RaycastHit hit;
             return p.SphereCast({edge + 0.05f, 0, -5}, 0.08f, {0, 0, 1}, hit);
         }},
        {"overlap",
         [](Engine::PhysicsWorld& p, float edge) {
             return !p.OverlapSphere({edge + 0.03f, 0, 0}, 0.05f).empty();
         }},
    };
    for (const Case& c : cases) {
        Testing::Scenario scene;
        Engine::PhysicsWorld& physics = scene.Ctx().physics;
        physics.SetLayerCollision(20, 20, false);
        Engine::GameObject* member = scene.Create("member");
        member->SetLayer(20);
        member->AddComponent<Engine::CapsuleCollider>();
        auto step = [&] { scene.Ctx().Step(scene.Ctx().time.FixedDeltaTime()); };
        step();
        EXPECT_TRUE(c.touches(physics, 0.5f)) << c.name;
        EXPECT_FALSE(c.touches(physics, 0.6f)) << c.name;
        for (int i = 0; i < 5; ++i) {
            member->GetTransform().SetPosition({0.02f * static_cast<float>(i + 1), 0, 0});
            step();
        }
        EXPECT_TRUE(c.touches(physics, 0.6f)) << c.name;
        physics.SetAutoSyncTransforms(false);
        member->GetTransform().SetPosition({0.2f, 0, 0});
        EXPECT_TRUE(c.touches(physics, 0.6f)) << c.name << ", syncing off";
        EXPECT_FALSE(c.touches(physics, 0.7f)) << c.name << ", syncing off";
        step();
        EXPECT_TRUE(c.touches(physics, 0.7f)) << c.name << ", stepped";
    }
}

TEST_F(PhysicsQuery, SphereCastHitsWhatTheSweptSphereTouches) {
    Add<BoxCollider>("side",
                     {1.2f, 0, 5}); // 0.7 from the cast's line: missed by a ray, touched by the sphere
    RaycastHit hit;
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(Physics().SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "side");
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.6f);
    EXPECT_FALSE(Physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
}

TEST_F(PhysicsQuery, SphereCastAllCountsCollidersAlreadyInside) {
    Add<SphereCollider>("inside", {0, 0.5f, 0});
    Add<SphereCollider>("above", {0, 6, 0});
    RaycastHit hit;
    // The single cast skips the collider it starts in.
    ASSERT_TRUE(Physics().SphereCast({0, 0, 0}, 1.0f, {0, 1, 0}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "above");
    const auto hits = Physics().SphereCastAll({0, 0, 0}, 1.0f, {0, 1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetGameObject()->Name(), "inside");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, Vector3(0, -1, 0));
    EXPECT_EQ(hits[1].GetGameObject()->Name(), "above");
    EXPECT_NEAR(hits[1].distance, 4.5f, 0.05f);
}

TEST_F(PhysicsQuery, OverlapSphereAndBoxReturnCreationOrder) {
    // Created out of spatial order; results follow creation order, not distance.
    Add<BoxCollider>("first", {2, 0, 0});
    Add<Engine::CapsuleCollider>("second", {-1, 0, 0});
    Add<SphereCollider>("third", {0, 0, 1});
    Add<SphereCollider>("outside", {10, 0, 0});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->GetGameObject().Name());
        return out;
    };
    const std::vector<std::string> expected{"first", "second", "third"};
    EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 2.0f)), expected);
    EXPECT_EQ(names(Physics().OverlapBox({0, 0, 0}, {2, 1, 1})), expected);
    EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 2.0f, LayerMask{1u << 5})),
              std::vector<std::string>{});
}

TEST_F(PhysicsQuery, TriggersAreHitUnlessTheQueryOrWorldSaysOtherwise) {
    auto* trigger = Add<SphereCollider>("trigger", {0, 0, 3});
    trigger->SetIsTrigger(true);
    Add<BoxCollider>("solid", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "trigger");
    ASSERT_TRUE(
        Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::Everything(), QueryTriggers::Ignore));
    EXPECT_EQ(hit.GetGameObject()->Name(), "solid");
    Physics().SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 3}, 1.0f).size(), 0u);
    EXPECT_EQ(
        Physics().OverlapSphere({0, 0, 3}, 1.0f, LayerMask::Everything(), QueryTriggers::Collide).size(), 1u);
}

TEST_F(PhysicsQuery, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    auto* a = Add<BoxCollider>("a", {0, 0, 2});
    auto* b = Add<BoxCollider>("b", {0, 0, 4});
    auto* c = Add<BoxCollider>("c", {0, 0, 6});
    Add<BoxCollider>("d", {0, 0, 8});
    RaycastHit hit;
    a->SetEnabled(false);
    b->GetGameObject().SetActive(false);
    s.Ctx().Destroy(&c->GetGameObject());
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "d");
    a->SetEnabled(true);
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "a");
    // A kept hit reads an empty collider once its object is freed.
    s.Ctx().Destroy(&a->GetGameObject());
    s.Step();
    EXPECT_EQ(hit.GetGameObject(), nullptr);
}

TEST_F(PhysicsQuery, HitsCollidersOfDynamicBodiesOneByOne) {
    Engine::GameObject* go = s.Create("body");
    go->GetTransform().SetPosition({0, 0, 10});
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetUseGravity(false);
    auto* front = go->AddComponent<BoxCollider>();
    front->SetCenter({0, 0, -2});
    auto* back = go->AddComponent<SphereCollider>();
    (void)back;
    const auto hits = Physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.Get(), front);
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-2f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-2f);
}

TEST_F(PhysicsQuery, BadValuesAreRefusedWithAnError) {
    auto* sphere = Add<SphereCollider>("ball", {0, 0, 0});
    sphere->SetRadius(-1.0f);
    EXPECT_EQ(sphere->Radius(), 0.5f);
    EXPECT_TRUE(s.Ctx().log.Contains("ball"));
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 0}, -2.0f).empty());
    EXPECT_TRUE(s.Ctx().log.Contains("overlap sphere"));
    Physics().SetLayerCollision(40, 0, false);
    EXPECT_TRUE(s.Ctx().log.Contains("layers are 0 to 31"));
}

} // namespace

namespace {

// A trigger capsule on a kinematic body moved by its transform (a walking character) is found by
// rays where it is now, after the physics steps that followed the move, and not where it was.
TEST_F(PhysicsQuery, RaysSeeKinematicTriggersWhereTheyMovedTo) {
    Engine::GameObject* go = s.Create("walker");
    go->GetTransform().SetPosition({0, 1, 0});
    auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
    capsule->SetIsTrigger(true);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    s.Step(2);
    for (float z : {5.0f, 12.0f, 20.0f}) {
        SCOPED_TRACE(z);
        go->GetTransform().SetPosition({0, 1, z});
        s.Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics().Raycast({-10, 1, z}, {1, 0, 0}, hit, 20.0f));
        EXPECT_EQ(hit.GetGameObject(), go);
        EXPECT_FALSE(Physics().Raycast({-10, 1, 0}, {1, 0, 0}, 20.0f));
    }
}

} // namespace
