#include "engine/nav/Crowd.h"

#include "NavTestLevels.h"
#include "engine/nav/NavMeshImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Engine::Crowd;
using Engine::CrowdAgent;
using Engine::CrowdAgentParams;

// A crowd on a flat field, with agents placed on the mesh polygon under each point.
class CrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = NavTest::Build(NavTest::Field(60));
        nav = mesh->Internal().mesh;
        ASSERT_EQ(dtStatusSucceed(query.init(nav, 256)), true);
        ASSERT_TRUE(crowd.Init(512, 1.0f, nav, 64));
    }

    dtPolyRef PolyAt(const float* p, float* snapped) const {
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        query.findNearestPoly(p, extents, &filter, &ref, snapped);
        return ref;
    }
    int Add(float x, float z, const CrowdAgentParams& params = {}) {
        const float p[3] = {x, 0, z};
        float snapped[3];
        const dtPolyRef ref = PolyAt(p, snapped);
        EXPECT_NE(ref, 0u);
        return crowd.Add(ref, snapped, params);
    }
    static float FlatDistanceSqr(const float* a, const float* b) {
        return (a[0] - b[0]) * (a[0] - b[0]) + (a[2] - b[2]) * (a[2] - b[2]);
    }

    std::shared_ptr<Engine::NavMesh> mesh;
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    Crowd crowd;
};

// After a step each agent holds the nearest agents within its range (up to 6, nearest first), the
// same a look at every other agent finds, in a dense block and in a loose one.
TEST_F(CrowdTest, NeighboursAreTheNearestWithinRange) {
    for (const float spacing : {0.6f, 1.2f, 3.0f}) {
        SCOPED_TRACE(spacing);
        ASSERT_TRUE(crowd.Init(512, 1.0f, nav, 64));
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        constexpr int Count = 300, Columns = 15;
        std::vector<int> ids;
        ids.reserve(Count);
        for (int i = 0; i < Count; ++i) {
            const int column = i % Columns, row = i / Columns;
            const float x = static_cast<float>(column - 7) * spacing + jitter(rng);
            const float z = static_cast<float>(row - 10) * spacing + jitter(rng);
            ids.push_back(Add(x, z));
        }
        std::vector<std::array<float, 3>> before;
        before.reserve(ids.size());
        for (int id : ids)
            before.push_back({crowd.Position(id)[0], crowd.Position(id)[1], crowd.Position(id)[2]});
        crowd.Update(1.0f / 60, filter);
        const float range = CrowdAgentParams{}.collisionQueryRange;
        for (std::size_t a = 0; a < ids.size(); ++a) {
            std::vector<float> expected;
            for (std::size_t b = 0; b < ids.size(); ++b) {
                const float d = FlatDistanceSqr(before[a].data(), before[b].data());
                if (a != b && d <= range * range) expected.push_back(d);
            }
            std::sort(expected.begin(), expected.end());
            if (expected.size() > CrowdAgent::MaxNeighbours) expected.resize(CrowdAgent::MaxNeighbours);
            const CrowdAgent& agent = crowd.Agent(ids[a]);
            std::vector<float> found;
            for (int k = 0; k < agent.nneis; ++k) {
                found.push_back(agent.neis[k].dist);
                EXPECT_FLOAT_EQ(agent.neis[k].dist,
                                FlatDistanceSqr(before[a].data(),
                                                before[static_cast<std::size_t>(agent.neis[k].idx)].data()));
            }
            EXPECT_EQ(found, expected) << "agent " << a;
        }
    }
}

// Agents placed on one spot part, each pair member its own way, and overlapping agents are pushed
// apart within a few steps, without a target.
TEST_F(CrowdTest, OverlappingAgentsArePushedApart) {
    const int a = Add(0, 0), b = Add(0, 0), c = Add(0.3f, 0);
    crowd.Agent(a).dvel[0] = crowd.Agent(b).dvel[0] = 1.0f; // the side they part to follows it
    for (int i = 0; i < 60; ++i)
        crowd.Update(1.0f / 60, filter);
    const float reach = 2 * CrowdAgentParams{}.radius;
    for (auto [p, q] : {std::pair{a, b}, {a, c}, {b, c}})
        EXPECT_GT(std::sqrt(FlatDistanceSqr(crowd.Position(p), crowd.Position(q))), reach * 0.9f)
            << p << " and " << q;
}

// A corridor cut short of its target asks for a new plan once it has been walked for a second and
// fewer than 10 polygons remain; one that reaches its target never does, nor does a standing agent.
TEST_F(CrowdTest, ACutCorridorAsksForANewPlanNearItsEnd) {
    const int cut = Add(-20, 0), whole = Add(-20, 10), standing = Add(-20, -10);
    for (const int id : {cut, whole}) {
        const dtPolyRef start = crowd.Corridor(id).getFirstPoly();
        const float* at = crowd.Position(id);
        const float end[3] = {at[0] + 4, at[1], at[2]};
        // The cut one's path was planned for another polygon (any other reference will do); the
        // whole one's for the polygon it ends on.
        const dtPolyRef plannedFor = id == cut ? start + 1 : start;
        crowd.SetTarget(id, plannedFor, end, end, &start, 1);
    }
    ASSERT_TRUE(crowd.Agent(cut).cutShort);
    ASSERT_FALSE(crowd.Agent(whole).cutShort);
    for (int i = 0; i < 50; ++i)
        crowd.Update(1.0f / 60, filter);
    EXPECT_FALSE(crowd.Agent(cut).replanDue) << "before a second has passed";
    for (int i = 0; i < 20; ++i)
        crowd.Update(1.0f / 60, filter);
    EXPECT_TRUE(crowd.Agent(cut).replanDue);
    EXPECT_FALSE(crowd.Agent(whole).replanDue);
    EXPECT_FALSE(crowd.Agent(standing).replanDue);
}

// A path longer than the corridor is kept up to the corridor's length, and counts as cut short.
TEST_F(CrowdTest, ALongPathIsCutToTheCorridor) {
    ASSERT_TRUE(crowd.Init(4, 1.0f, nav, 2));
    const int id = Add(0, 0);
    const dtPolyRef start = crowd.Corridor(id).getFirstPoly();
    const dtPolyRef path[3] = {start, start + 1, start + 2}; // only compared, never walked here
    const float* end = crowd.Position(id);
    crowd.SetTarget(id, path[2], end, end, path, 3);
    EXPECT_EQ(crowd.Corridor(id).getPathCount(), 2);
    EXPECT_EQ(crowd.Corridor(id).getLastPoly(), path[1]);
    EXPECT_TRUE(crowd.Agent(id).cutShort);
}

// Slots go lowest-free-first; a full crowd refuses; a removed slot is the next one given.
TEST_F(CrowdTest, SlotsAreGivenLowestFreeFirst) {
    ASSERT_TRUE(crowd.Init(3, 1.0f, nav, 16));
    EXPECT_EQ(Add(0, 0), 0);
    EXPECT_EQ(Add(2, 0), 1);
    EXPECT_EQ(Add(4, 0), 2);
    EXPECT_EQ(Add(6, 0), -1);
    crowd.Remove(1);
    crowd.Remove(1); // twice is harmless
    EXPECT_FALSE(crowd.Active(1));
    EXPECT_EQ(Add(8, 0), 1);
    EXPECT_EQ(Add(8, 2), -1);
}

} // namespace
