// Checks the ease curves: every curve starts at exactly 0 and ends at exactly 1, and one value
// inside each family tells the curves apart (a swapped In/Out or a wrong power shows here).
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ease;

// The list is written by hand, so a new curve is checked for its end values only once it is added
// here.
constexpr Ease AllEases[] = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Both ends are compared with EXPECT_EQ, so a curve built on sines or powers may not leave
        // even a rounding error at 0 or 1.
        EXPECT_EQ(Engine::EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(Engine::EvaluateEase(e, 1.0f), 1.0f);
        // Input outside 0 to 1 is held at the nearer end, even for the back and elastic curves,
        // which leave the range in between.
        EXPECT_EQ(Engine::EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(Engine::EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(Ease, ValuesInsideEachFamily) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOut curves are sampled off centre, because at 0.5 a symmetric one gives 0.5 whatever
    // its power. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutQuart is 8 * 0.25^4 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InBack, 0.5f, -0.0876975f}, // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f}, // overshoots the end
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, EasedValueSpansFromAndTo) {
    // OutQuad at 0.5 is 0.75, so the result is 2 + (6 - 2) * 0.75 = 5.
    EXPECT_FLOAT_EQ(Engine::EasedValue(2.0f, 6.0f, 0.5f, Ease::OutQuad), 5.0f);
    EXPECT_FLOAT_EQ(Engine::EasedValue(0.0f, -4.0f, 1.0f, Ease::InQuart), -4.0f);
}

} // namespace
