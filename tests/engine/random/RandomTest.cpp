// Checks the random generators: bounds of each draw and that one seed reproduces a run.
#include "Scenario.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Random, RangesKeepTheirBounds) {
    Engine::Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // Bounds alone would also pass if 3 never came up, so this records that the inclusive
        // minimum is really drawn among the three possible values 3, 4 and 5.
        sawMin |= v == 3;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
        ASSERT_LE(r.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
    }
    EXPECT_TRUE(sawMin);
    // With equal bounds there is no value below the maximum, so the bound itself comes back.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(6, 3); // reversed: a value in (3, 6]
        ASSERT_GT(v, 3);
        ASSERT_LE(v, 6);
    }
}

TEST(Random, OneSeedReproducesBothGenerators) {
    auto draw = [](std::uint64_t seed) {
        Testing::Scenario s(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Drawing from both generators in turn puts them in one list, so a single comparison
            // covers both. Each call builds a fresh Scenario, which starts them again from the
            // seed.
            out.push_back(s.Ctx().random.Value());
            out.push_back(static_cast<float>(s.Ctx().shuffleRandom.Next(1000)));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

} // namespace
