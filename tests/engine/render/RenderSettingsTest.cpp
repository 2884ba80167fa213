// Checks the fog model: each mode's surviving colour fraction at a distance, and that fog off or a
// zero linear span do not divide by zero.
#include "Scenario.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Engine::FogMode;
using Engine::RenderSettings;

TEST(RenderSettings, FogFactorPerMode) {
    struct Case {
        bool fog;
        FogMode mode;
        float start, end, density, distance, expected;
    } cases[] = {
        {false, FogMode::Linear, 10, 20, 0, 15, 1.0f},
        {true, FogMode::Linear, 10, 20, 0, 5, 1.0f},
        {true, FogMode::Linear, 10, 20, 0, 15, 0.5f},
        {true, FogMode::Linear, 10, 20, 0, 40, 0.0f},
        {true, FogMode::Linear, 20, 20, 0, 25, 0.0f},
        {true, FogMode::Exponential, 0, 0, 0.1f, 10, std::exp(-1.0f)},
        {true, FogMode::ExponentialSquared, 0, 0, 0.1f, 20, std::exp(-4.0f)},
    };
    for (const Case& c : cases) {
        RenderSettings r;
        r.fog = c.fog;
        r.fogMode = c.mode;
        r.fogStartDistance = c.start;
        r.fogEndDistance = c.end;
        r.fogDensity = c.density;
        EXPECT_NEAR(r.FogFactor(c.distance), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

// The scene settings copy the fog into their fields and restore it later.
TEST(RenderSettings, LivesOnTheContextAndResets) {
    Testing::Scenario s;
    RenderSettings& r = s.Ctx().renderSettings;
    EXPECT_FALSE(r.fog);
    r.fog = true;
    r.fogMode = FogMode::Linear;
    r.fogColor = Engine::Color::Red();
    r.Reset();
    EXPECT_FALSE(r.fog);
    EXPECT_EQ(r.fogMode, FogMode::ExponentialSquared);
}

} // namespace
