#include "engine/nav/NavMeshAgent.h"

#include "NavTestLevels.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/support/Scenario.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::NavMeshAgent;
using Engine::NavMeshHit;
using Engine::Vector3;

// Builds the scene with a mesh, and characters with agents.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { Nav().SetMesh(NavTest::Build(NavTest::LPath())); }
    Engine::NavigationWorld& Nav() { return scene.Ctx().navigation; }

    NavMeshAgent* Spawn(Vector3 at, const char* name = "Character") {
        GameObject* go = scene.Create(name);
        go->GetTransform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    static Vector3 Pos(const NavMeshAgent* a) { return a->GetTransform().Position(); }
    static float FlatDistance(Vector3 a, Vector3 b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    Testing::Scenario scene;
};

// An agent walks the L around its turn, never leaving the mesh, halts within its stopping distance
// and faces along the last leg.
TEST_F(NavAgentTest, WalksAroundTheTurnAndStopsWithinStoppingDistance) {
    NavMeshAgent* agent = Spawn({0, 0.3f, 0});
    agent->stoppingDistance = 1.0f;
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(Pos(agent).y, 0.0f, 0.25f) << "placed onto the mesh";
    ASSERT_TRUE(agent->SetDestination(NavTest::LEnd));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_GT(agent->RemainingDistance(), 35.0f);

    bool stayedOnMesh = true;
    const bool arrived = scene.UpdateUntil(60 * 30, [&] {
        NavMeshHit hit;
        stayedOnMesh = stayedOnMesh && Nav().SamplePosition(Pos(agent), 0.3f, hit);
        return agent->RemainingDistance() <= agent->stoppingDistance && agent->Velocity() == Vector3::Zero();
    });
    ASSERT_TRUE(arrived) << "at " << Pos(agent).x << ", " << Pos(agent).z;
    EXPECT_TRUE(stayedOnMesh);
    EXPECT_LE(FlatDistance(Pos(agent), NavTest::LEnd), 1.05f);
    EXPECT_GT(FlatDistance(Pos(agent), NavTest::LEnd), 0.5f) << "stops at the distance, not at the point";
    EXPECT_GT(agent->GetTransform().Forward().x, 0.9f);
    const Vector3 held = Pos(agent);
    scene.Step(30);
    EXPECT_EQ(Pos(agent), held);
}

// isStopped freezes the agent at once, keeps its path, and clearing it carries on to the end.
TEST_F(NavAgentTest, StoppedAgentHoldsItsPathAndResumes) {
    NavMeshAgent* agent = Spawn(NavTest::LStart);
    ASSERT_TRUE(agent->SetDestination(NavTest::LEnd));
    scene.Step(40);
    ASSERT_GT(agent->Velocity().Magnitude(), 1.0f);
    agent->isStopped = true;
    EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    scene.Step(1);
    const Vector3 held = Pos(agent);
    scene.Step(60);
    EXPECT_EQ(Pos(agent), held);
    EXPECT_TRUE(agent->HasPath());
    agent->isStopped = false;
    EXPECT_TRUE(scene.UpdateUntil(60 * 30, [&] { return FlatDistance(Pos(agent), NavTest::LEnd) < 0.2f; }));
}

// The distance covered in a second follows the speed field, changed while walking.
TEST_F(NavAgentTest, SpeedChangesTakeEffectWhileWalking) {
    for (float speed : {1.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        NavMeshAgent* agent = Spawn({0, 0, -1});
        agent->acceleration = 1000; // reach the speed within a frame
        ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
        scene.Step(10);
        agent->speed = speed;
        scene.Step(2);
        const float before = Pos(agent).z;
        scene.Step(60);
        EXPECT_NEAR(Pos(agent).z - before, speed, 0.1f * speed);
        scene.Ctx().Destroy(&agent->GetGameObject());
        scene.Step();
    }
}

// Two agents walking head-on along the same line never overlap and both get through. With avoidance
// they steer round each other early and keep a clear gap; without it they are only pushed apart.
TEST_F(NavAgentTest, CrossingAgentsAvoidEachOther) {
    using Engine::AvoidanceQuality;
    struct Case {
        AvoidanceQuality quality;
        float minGapFactor; // closest distance over the sum of the radii
    };
    for (const Case& c : {Case{AvoidanceQuality::None, 0.9f}, Case{AvoidanceQuality::Low, 1.1f},
                          Case{AvoidanceQuality::Medium, 1.1f}, Case{AvoidanceQuality::High, 1.1f}}) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        Testing::Scenario field;
        Engine::NavigationSettings s;
        s.avoidance = c.quality;
        s.neighbourRangeScale = 8.0f; // sees the other agent early enough to steer
        field.Ctx().navigation.SetSettings(s);
        field.Ctx().navigation.SetMesh(NavTest::Build(NavTest::Field(30)));
        auto spawn = [&](Vector3 at) {
            GameObject* go = field.Create("Character");
            go->GetTransform().SetPosition(at);
            return go->AddComponent<NavMeshAgent>();
        };
        NavMeshAgent* a = spawn({-8, 0, 0.05f});
        NavMeshAgent* b = spawn({8, 0, -0.05f});
        ASSERT_TRUE(a->SetDestination({8, 0, 0}));
        ASSERT_TRUE(b->SetDestination({-8, 0, 0}));
        float closest = 1e9f;
        const bool through = field.UpdateUntil(60 * 20, [&] {
            closest = std::min(closest, FlatDistance(Pos(a), Pos(b)));
            return FlatDistance(Pos(a), {8, 0, 0}) < 0.3f && FlatDistance(Pos(b), {-8, 0, 0}) < 0.3f;
        });
        EXPECT_TRUE(through);
        EXPECT_GT(closest, c.minGapFactor * (a->radius + b->radius));
    }
}

// A path of more polygons than the crowd's corridor holds is walked a part at a time, each planned
// near the end of the one before, and the agent still arrives (short wall edges cut a straight
// corridor into many polygons).
TEST(NavAgentLongPath, APathLongerThanTheCorridorIsWalkedToItsEnd) {
    Engine::NavMeshGeometry g;
    g.AddBox({0, -0.5f, 0}, {4, 1, 124});
    Engine::NavMeshBuildSettings settings;
    settings.edgeMaxLength = 1.5f;
    const auto mesh = NavTest::Build(g, settings);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->PolygonCount(), 64) << "the corridor must need more than one crowd corridor";
    Testing::Scenario scene;
    scene.Ctx().navigation.SetMesh(mesh);
    GameObject* go = scene.Create("Character");
    go->GetTransform().SetPosition({0, 0, -60});
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 10.0f;
    agent->acceleration = 40.0f;
    const Vector3 end{0, 0, 60};
    ASSERT_TRUE(agent->SetDestination(end));
    EXPECT_TRUE(scene.UpdateUntil(60 * 30,
                                  [&] {
                                      const Vector3 p = agent->GetTransform().Position();
                                      return Vector3::Distance({p.x, 0, p.z}, end) < 0.3f;
                                  }))
        << "stopped at z " << agent->GetTransform().Position().z;
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
}

// Destroying an object, or only its agent, takes the agent out of the crowd at once; the others keep
// walking.
TEST_F(NavAgentTest, DestroyedAgentsLeaveTheCrowdAtOnce) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        agents.push_back(Spawn({static_cast<float>(i) - 1, 0, 0}));
        agents.back()->SetDestination(NavTest::LEnd);
    }
    EXPECT_EQ(Nav().AgentCount(), 3);
    scene.Step(5);
    scene.Ctx().Destroy(&agents[0]->GetGameObject());
    EXPECT_EQ(Nav().AgentCount(), 2);
    scene.Ctx().Destroy(agents[1]);
    EXPECT_EQ(Nav().AgentCount(), 1);
    const Vector3 before = Pos(agents[2]);
    scene.Step(30);
    EXPECT_EQ(Nav().AgentCount(), 1);
    EXPECT_GT(Vector3::Distance(Pos(agents[2]), before), 0.5f);
}

// Disabling an agent (or deactivating its object) takes it out; enabling it again places it afresh
// at its transform, with no destination.
TEST_F(NavAgentTest, DisablingAndEnablingLeavesAndRejoinsAtTheTransform) {
    NavMeshAgent* agent = Spawn(NavTest::LStart);
    ASSERT_TRUE(agent->SetDestination(NavTest::LEnd));
    scene.Step(20);
    agent->SetEnabled(false);
    EXPECT_EQ(Nav().AgentCount(), 0);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(NavTest::LEnd));
    const Vector3 here = Pos(agent);
    scene.Step(20);
    EXPECT_EQ(Pos(agent), here);

    agent->GetTransform().SetPosition({10, 0.2f, 20});
    agent->SetEnabled(true);
    EXPECT_EQ(Nav().AgentCount(), 1);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(Pos(agent).x, 10, 0.01f);
    EXPECT_NEAR(Pos(agent).y, 0, 0.25f);

    agent->GetGameObject().SetActive(false);
    EXPECT_EQ(Nav().AgentCount(), 0);
    agent->GetGameObject().SetActive(true);
    EXPECT_EQ(Nav().AgentCount(), 1);
    EXPECT_TRUE(agent->SetDestination(NavTest::LEnd));
    EXPECT_TRUE(scene.UpdateUntil(60 * 10, [&] { return FlatDistance(Pos(agent), NavTest::LEnd) < 0.2f; }));
}

// Moving the transform from a script re-places the agent there and it re-plans to its destination;
// Warp drops the path; a zero Move keeps it.
TEST_F(NavAgentTest, OutsideMovesWarpAndMove) {
    NavMeshAgent* agent = Spawn(NavTest::LStart);
    ASSERT_TRUE(agent->SetDestination(NavTest::LEnd));
    scene.Step(5);
    agent->GetTransform().SetPosition({0, 0, 10});
    scene.Step(1);
    EXPECT_LT(FlatDistance(Pos(agent), {0, 0, 10}), 0.2f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_LT(agent->RemainingDistance(), 32.0f);

    agent->Move(Vector3::Zero());
    EXPECT_TRUE(agent->HasPath());
    agent->Move({10, 0, 0}); // into the wall of the leg: blocked at the edge
    EXPECT_LT(Pos(agent).x, 1.6f);

    EXPECT_TRUE(agent->Warp({15, 0, 20}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(FlatDistance(Pos(agent), {15, 0, 20}), 0.01f);
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_FALSE(agent->SetDestination({100, 0, 100})) << "nowhere near the mesh";
    const Vector3 held = Pos(agent);
    scene.Step(30);
    EXPECT_LT(Vector3::Distance(Pos(agent), held), 0.01f);
}

// A full crowd doubles its capacity: every agent stays placed and keeps walking to its destination.
TEST_F(NavAgentTest, AFullCrowdGrowsAndKeepsItsAgentsWalking) {
    Engine::NavigationSettings s;
    s.agentCapacity = 2;
    Nav().SetSettings(s);
    NavMeshAgent* first = Spawn({0, 0, 0});
    ASSERT_TRUE(first->SetDestination({0, 0, 10}));
    std::vector<NavMeshAgent*> more;
    for (int i = 1; i <= 4; ++i)
        more.push_back(Spawn({static_cast<float>(i % 2) * 2 - 1, 0, static_cast<float>(i) * 1.5f}));
    EXPECT_EQ(Nav().AgentCapacity(), 8);
    EXPECT_TRUE(scene.Ctx().log.Contains("navigation crowd grows to 8 agents"));
    EXPECT_FALSE(scene.Ctx().log.Contains("crowd is full"));
    for (NavMeshAgent* a : more)
        EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(first->IsOnNavMesh());
    EXPECT_TRUE(first->HasPath()) << "the destination survives the rebuild";
    const Vector3 start = Pos(first);
    scene.Step(60);
    EXPECT_GT(Pos(first).z, start.z + 1.0f);
}

// Agents beyond the largest capacity wait unplaced (with a warning) and join when a place frees;
// agents off the mesh wait until moved onto it.
TEST_F(NavAgentTest, WaitingAgentsJoinWhenTheyCan) {
    Engine::NavigationSettings s;
    s.agentCapacity = 2;
    s.maxAgentCapacity = 2;
    Nav().SetSettings(s);
    NavMeshAgent* a = Spawn({0, 0, 0});
    Spawn({0, 0, 3});
    NavMeshAgent* c = Spawn({0, 0, 6});
    EXPECT_FALSE(c->IsOnNavMesh());
    EXPECT_TRUE(scene.Ctx().log.Contains("crowd is full"));
    scene.Ctx().Destroy(&a->GetGameObject());
    scene.Step();
    EXPECT_TRUE(c->IsOnNavMesh());

    NavMeshAgent* off = Spawn({50, 0, 50}, "Stray");
    EXPECT_FALSE(off->IsOnNavMesh());
    EXPECT_TRUE(scene.Ctx().log.Contains("'Stray' is not near the navigation mesh"));
    scene.Ctx().Destroy(&c->GetGameObject());
    scene.Step(2);
    EXPECT_FALSE(off->IsOnNavMesh());
    off->GetTransform().SetPosition({0, 0, 10});
    scene.Step();
    EXPECT_TRUE(off->IsOnNavMesh());
}

// A new mesh rebuilds the crowd: agents are placed on it again and keep walking to their destination.
TEST_F(NavAgentTest, NewMeshKeepsAgentsAndDestinations) {
    NavMeshAgent* agent = Spawn(NavTest::LStart);
    ASSERT_TRUE(agent->SetDestination(NavTest::LEnd));
    scene.Step(30);
    Engine::NavMeshBuildSettings tiled;
    tiled.tileSize = 8;
    Nav().SetMesh(NavTest::Build(NavTest::LPath(), tiled));
    EXPECT_EQ(Nav().AgentCount(), 1);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(scene.UpdateUntil(60 * 30, [&] { return FlatDistance(Pos(agent), NavTest::LEnd) < 0.2f; }));
    Nav().SetMesh(nullptr);
    EXPECT_EQ(Nav().AgentCount(), 0);
    EXPECT_FALSE(agent->IsOnNavMesh());
}

// The same crowd run twice gives bit-identical positions.
TEST(NavAgentDeterminism, SameInputsGiveSamePositions) {
    auto mesh = NavTest::Build(NavTest::LPath());
    auto run = [&] {
        Testing::Scenario scene;
        scene.Ctx().navigation.SetMesh(mesh);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 24; ++i) {
            GameObject* go = scene.Create("Character");
            go->GetTransform().SetPosition(
                {static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4) - 1});
            agents.push_back(go->AddComponent<NavMeshAgent>());
            agents.back()->speed = 3.0f + 0.1f * static_cast<float>(i % 5);
            agents.back()->SetDestination(NavTest::LEnd);
        }
        const std::vector<Engine::Handle<NavMeshAgent>> handles(agents.begin(), agents.end());
        scene.Step(200);
        agents[3]->isStopped = true;
        scene.Ctx().Destroy(&agents[7]->GetGameObject());
        scene.Step(200);
        std::vector<Vector3> out;
        for (Engine::Handle<NavMeshAgent> a : handles)
            if (a) out.push_back(a->GetTransform().Position());
        return out;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), 23u);
    EXPECT_EQ(first, second);
}

} // namespace
