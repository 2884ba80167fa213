#include "engine/nav/CrowdGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::CrowdGrid;

struct Cloud {
    std::string name;
    std::vector<CrowdGrid::Point> points;
    float cellSize;
};

std::vector<CrowdGrid::Point> Random(int count, float side, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-side * 0.5f, side * 0.5f);
    std::vector<CrowdGrid::Point> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back({u(rng), 0, u(rng), 2, i});
    return out;
}

std::vector<Cloud> Clouds() {
    std::vector<Cloud> clouds;
    clouds.push_back({"dense block", Random(400, 12, 1), 1.0f});
    clouds.push_back({"sparse field", Random(200, 300, 2), 1.0f});
    clouds.push_back({"one point", {{3, 0, -4, 2, 0}}, 1.0f});
    // Far apart clusters: the grid's cells must grow past the asked side to stay within 4 per point.
    auto far = Random(50, 4, 3);
    for (auto& p : far)
        if (p.id % 2) p.x += 1e6f;
    clouds.push_back({"two clusters a million apart", far, 1.0f});
    auto stacked = Random(30, 2, 4);
    for (auto& p : stacked)
        p.x = p.z = 1.5f;
    clouds.push_back({"all on one spot", stacked, 0.5f});
    return clouds;
}

float FlatDistanceSqr(const CrowdGrid::Point& a, float x, float z) {
    return (a.x - x) * (a.x - x) + (a.z - z) * (a.z - z);
}

// The ring search visits every point within the range once and nothing twice, however the points lie;
// the grid stays within 4 cells per point (16 for tiny crowds).
TEST(CrowdGrid, QueriesVisitEveryPointInRangeOnce) {
    for (const Cloud& cloud : Clouds()) {
        SCOPED_TRACE(cloud.name);
        CrowdGrid grid;
        grid.Build(cloud.points, cloud.cellSize);
        EXPECT_LE(static_cast<double>(grid.Columns()) * grid.Rows(),
                  4.0 * std::max<std::size_t>(cloud.points.size(), 16));
        for (const float range : {0.0f, 0.7f, 2.5f, 40.0f}) {
            for (const CrowdGrid::Point& q : cloud.points) {
                std::vector<int> sorted;
                grid.QueryNearest(
                    q.x, q.z, range, [&](const CrowdGrid::Point& p) { sorted.push_back(p.id); },
                    [](float) { return false; });
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a point twice";
                for (const CrowdGrid::Point& p : cloud.points) {
                    if (FlatDistanceSqr(p, q.x, q.z) <= range * range) {
                        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), p.id))
                            << "point " << p.id << " missed at range " << range;
                    }
                }
            }
        }
    }
}

// Gathering the k nearest with the early stop finds the same distances as looking at every point.
TEST(CrowdGrid, NearestSearchStopsOnlyWhenNothingNearerIsLeft) {
    constexpr std::size_t K = 6;
    for (const Cloud& cloud : Clouds()) {
        SCOPED_TRACE(cloud.name);
        CrowdGrid grid;
        grid.Build(cloud.points, cloud.cellSize);
        const float range = 5.0f;
        for (const CrowdGrid::Point& q : cloud.points) {
            std::vector<float> best;
            grid.QueryNearest(
                q.x, q.z, range,
                [&](const CrowdGrid::Point& p) {
                    const float d = FlatDistanceSqr(p, q.x, q.z);
                    if (p.id == q.id || d > range * range) return;
                    best.insert(std::upper_bound(best.begin(), best.end(), d), d);
                    if (best.size() > K) best.pop_back();
                },
                [&](float reach) { return best.size() == K && best.back() <= reach * reach; });
            std::vector<float> all;
            for (const CrowdGrid::Point& p : cloud.points) {
                const float d = FlatDistanceSqr(p, q.x, q.z);
                if (p.id != q.id && d <= range * range) all.push_back(d);
            }
            std::sort(all.begin(), all.end());
            if (all.size() > K) all.resize(K);
            EXPECT_EQ(best, all) << "around point " << q.id;
        }
    }
}

// Points that are not finite are still binned (at an edge of the grid), never crash a query, and a
// query around a non-finite point finds nothing.
TEST(CrowdGrid, NonFinitePointsAreHarmless) {
    std::vector<CrowdGrid::Point> points = Random(20, 6, 5);
    points.push_back({std::nanf(""), 0, 0, 2, 20});
    points.push_back({INFINITY, 0, -INFINITY, 2, 21});
    CrowdGrid grid;
    grid.Build(points, 1.0f);
    int seen = 0;
    grid.QueryNearest(
        0, 0, 1e9f, [&](const CrowdGrid::Point&) { ++seen; }, [](float) { return false; });
    EXPECT_EQ(seen, 22);
    seen = 0;
    grid.QueryNearest(
        std::nanf(""), 0, 10, [&](const CrowdGrid::Point&) { ++seen; }, [](float) { return false; });
    EXPECT_EQ(seen, 0);
}

} // namespace
