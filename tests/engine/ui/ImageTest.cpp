// Checks the image's fill: the amount clamps to 0..1 on every write (readers rely on it), and which
// points of the rectangle show for each fill method and origin.
#include "engine/ui/Image.h"

#include "Scenario.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::FillMethod;
using Engine::Image;
using Engine::Vector2;

// fillAmount is written like a plain field, yet compound assignments must clamp too: 0.5 + 1 reads
// back as 1, and 1 - 3 as 0.
TEST(Image, FillAmountClampsOnEveryWrite) {
    Testing::Scenario s;
    auto* image = s.Create("bar")->AddComponent<Image>();
    image->fillAmount = 1.7f;
    EXPECT_EQ(image->fillAmount, 1.0f);
    image->fillAmount = 0.5f;
    image->fillAmount += 1.0f; // a star filled past full reads back full
    EXPECT_EQ(image->fillAmount, 1.0f);
    image->fillAmount -= 3.0f;
    EXPECT_EQ(image->fillAmount, 0.0f);
    // NaN compares false with everything, so a clamp built on plain comparisons could let it
    // through; it must read back as 0.
    image->fillAmount = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(image->fillAmount, 0.0f);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: in the cases below 0 is left and 1 right for Horizontal,
    // 1 is top for Vertical, and Radial360 takes 0 as bottom and 2 as top.
    int origin;
    bool clockwise;
    float amount;
    // Runs from 0 to 1 with the second value growing upward: a vertical fill of 0.3 from the top
    // shows 0.7 and above, so 0.2 is out.
    Vector2 uv;
    bool shown;
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShape, PointShowsUnderTheFill) {
    const FillCase& c = GetParam();
    Testing::Scenario s;
    auto* image = s.Create("fill")->AddComponent<Image>();
    image->type = Engine::ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    EXPECT_EQ(image->IsFilledAt(c.uv), c.shown);
}

// Half of a clockwise Radial90 from the bottom left sweeps 45 degrees from the left edge: (0.2,
// 0.8) lies about 14 degrees from that edge and shows, (0.8, 0.2) about 76 and does not. An amount
// of 0 hides even the corner where the fill would start.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillShape,
    ::testing::Values(
        FillCase{"horizontalLeftIn", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
        FillCase{"horizontalLeftOut", FillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
        FillCase{"horizontalRight", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
        FillCase{"verticalTopOut", FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.2f}, false},
        FillCase{"emptyShowsNothing", FillMethod::Horizontal, 0, true, 0.0f, {0.0f, 0.0f}, false},
        // Radial 360 from the bottom, clockwise: the first quarter is the lower left.
        FillCase{"radialLowerLeft", FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, true},
        FillCase{"radialLowerRight", FillMethod::Radial360, 0, true, 0.25f, {0.8f, 0.3f}, false},
        FillCase{"radialCounterClockwise", FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, true},
        FillCase{"radialFromTopHalf", FillMethod::Radial360, 2, true, 0.5f, {0.9f, 0.5f}, true},
        FillCase{"radial180Bottom", FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.4f}, true},
        FillCase{"radial180BottomOut", FillMethod::Radial180, 0, true, 0.5f, {0.8f, 0.4f}, false},
        FillCase{"radial90BottomLeft", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},
        FillCase{"radial90BottomLeftOut", FillMethod::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
        FillCase{"badOriginCountsAsZero", FillMethod::Horizontal, 7, true, 0.3f, {0.2f, 0.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
