// Checks game time against real time, the time scale, the cut of long frames and the fixed-step budget.
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

TEST(Time, ScaleZeroPausesGameTimeOnly) {
    Engine::Time t;
    t.BeginFrame(0.1);
    t.EndFrame();
    t.SetTimeScale(0);
    EXPECT_EQ(t.BeginFrame(0.1), 0);
    t.EndFrame();
    EXPECT_FLOAT_EQ(t.Now(), 0.1f);
    EXPECT_FLOAT_EQ(t.UnscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(t.FrameCount(), 2);
}

TEST(Time, LongFramesAreCutAndFixedStepsBounded) {
    Engine::Time t;
    t.SetMaxFixedStepsPerFrame(8);
    // Two seconds of real time: game time is cut to a third of a second, which holds 16 steps, but
    // at most 8 run and the surplus is dropped rather than carried into the next frames.
    EXPECT_EQ(t.BeginFrame(2.0), 8);
    EXPECT_NEAR(t.Now(), 1.0 / 3.0, 1e-6);
    t.EndFrame();
    EXPECT_LE(t.BeginFrame(0.02), 2);
}

TEST(Time, DeltaTimeReadsTheFixedStepInsideAStep) {
    Engine::Time t;
    t.BeginFrame(0.05);
    t.BeginFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.02f);
    t.EndFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
}

} // namespace
