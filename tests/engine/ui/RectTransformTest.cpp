// Checks the rectangle rules: size and pivot position from the parent's rectangle for point and
// stretch anchors, the two-way sync between the anchored position and the Transform, and the
// screen-point conversions through scale and rotation.
#include "UiScene.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::RectTransformUtility;
using Engine::Vector2;
using Engine::Vector3;

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;           // expected, relative to the pivot
    Vector2 localCentre; // expected pivot position in the parent's space (parent pivot at its centre)
};

class RectRules : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectRules, SizeAndPivotPositionFollowTheParentRectangle) {
    const RectCase& c = GetParam();
    Testing::Scenario s;
    // A 400x300 parent whose pivot sits at its centre: its rectangle runs from (-200, -150).
    auto* parent = s.Create("parent")->AddComponent<RectTransform>();
    parent->sizeDelta = {400, 300};
    auto* child = s.Create("child", &parent->GetTransform())->AddComponent<RectTransform>();
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->sizeDelta = c.sizeDelta;
    child->anchoredPosition = c.anchoredPosition;

    EXPECT_EQ(child->GetRect(), c.rect);
    child->SyncChain();
    const Vector3 local = child->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, c.localCentre.x);
    EXPECT_FLOAT_EQ(local.y, c.localCentre.y);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectRules,
    ::testing::Values(
        RectCase{"centrePoint",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {50, 40},
                 {10, 20},
                 {-25, -20, 50, 40},
                 {10, 20}},
        RectCase{"pivotBottomLeft",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {50, 40},
                 {10, 20},
                 {0, 0, 50, 40},
                 {10, 20}},
        RectCase{"topLeftCorner", {0, 1}, {0, 1}, {0, 1}, {60, 30}, {5, -5}, {0, -30, 60, 30}, {-195, 145}},
        RectCase{
            "stretchBoth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -145, 380, 290}, {0, 0}},
        // Stretched across, pivot on the right: the reference point is the right end of the anchor line.
        RectCase{"stretchXPivotRight",
                 {0, 0.5f},
                 {1, 0.5f},
                 {1, 0.5f},
                 {0, 80},
                 {-3, 7},
                 {-400, -40, 400, 80},
                 {197, 7}},
        RectCase{"stretchBottomBand",
                 {0, 0},
                 {1, 0.25f},
                 {0.5f, 0},
                 {-40, 0},
                 {0, 10},
                 {-180, 0, 360, 75},
                 {0, -140}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, AnchoredPositionAndTransformStayInStep) {
    Testing::Scenario s;
    auto* parent = s.Create("parent")->AddComponent<RectTransform>();
    parent->sizeDelta = {400, 300};
    auto* child = s.Create("child", &parent->GetTransform())->AddComponent<RectTransform>();
    child->anchorMin = child->anchorMax = {1, 1}; // top-right corner: reference (200, 150)
    child->anchoredPosition = {-50, -20};
    child->SyncChain();
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{150, 130, 0}));

    // Code moving the Transform (a tween, a pager) updates the anchored position.
    child->GetTransform().SetLocalPosition({100, 100, 5});
    child->SyncChain();
    EXPECT_EQ(child->anchoredPosition, (Vector2{-100, -50}));
    EXPECT_EQ(child->GetTransform().LocalPosition().z, 5.0f);

    // Writing the field moves the Transform at the next sync; the setter at once.
    child->anchoredPosition = {0, 0};
    child->SyncChain();
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{200, 150, 5}));
    child->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{190, 140, 5}));

    // The parent growing keeps the anchored position relative to the corner.
    parent->sizeDelta = {600, 300};
    child->SyncChain();
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{290, 140, 5}));
    EXPECT_EQ(child->anchoredPosition, (Vector2{-10, -10}));
}

TEST(RectTransform, WorldCornersAndScreenPointsFollowScaleAndRotation) {
    Testing::Scenario s;
    Engine::Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    RectTransform* rt = Testing::MakeRect(s, *canvas, "panel", {100, 0}, {200, 100});
    rt->GetTransform().SetLocalScale({2, 2, 1});
    rt->GetTransform().SetLocalEulerAngles({0, 0, 90}); // counter-clockwise quarter turn
    s.Step();

    // Overlay canvas: world space is screen pixels. Centre at (640, 960); the 200x100 rect doubled
    // and turned becomes 200 wide, 400 tall.
    const auto corners = rt->GetWorldCorners();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    EXPECT_NEAR(minX, 540, 1e-3);
    EXPECT_NEAR(maxX, 740, 1e-3);
    EXPECT_NEAR(minY, 760, 1e-3);
    EXPECT_NEAR(maxY, 1160, 1e-3);

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {640, 1060}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3); // 100 px up the screen is 50 units along the turned x axis
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {700, 1150}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {800, 960}, nullptr));

    // Scaled to nothing (a reveal starting at scale 0): no point maps into it.
    rt->GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {640, 960}, nullptr));
}

} // namespace
