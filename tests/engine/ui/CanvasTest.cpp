// Checks that a canvas laid out for 1080x1920 scales to other screens by the width/height match, that
// elements land on the same relative screen spots, and that a camera canvas maps screen points through
// its camera.
#include "UiScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScaleToFit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Engine::Canvas;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFactorBlendsWidthAndHeightRatios) {
    const ScaleCase& c = GetParam();
    Testing::Scenario s;
    s.Ctx().app.SetScreenSize(c.width, c.height);
    Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    s.Step();
    // The root rectangle is the screen in reference units.
    const Engine::Rect r = canvas->GetComponent<RectTransform>()->GetRect();
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f}, ScaleCase{540, 960, 0.0f, 0.5f},
                                           ScaleCase{540, 960, 1.0f, 0.5f}, ScaleCase{2160, 1920, 0.0f, 2.0f},
                                           ScaleCase{2160, 1920, 1.0f, 1.0f},
                                           ScaleCase{2160, 1920, 0.5f, std::sqrt(2.0f)},
                                           // A landscape desktop window matched by height.
                                           ScaleCase{1920, 1080, 1.0f, 0.5625f}));

// A portrait panel on a canvas matched by width: on a wide screen it shrinks to the visible height
// (centred, its corners on screen, a tap on its bottom button reaching it), and on a tall one it keeps
// its size.
TEST(Canvas, ScaleToFitKeepsAPortraitPanelWholeOnAWideScreen) {
    for (auto [width, height, expected] :
         {std::tuple{960, 540, 0.3164f}, {540, 960, 1.0f}, {540, 1200, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        Testing::Scenario s;
        s.Ctx().app.SetScreenSize(width, height);
        Canvas* canvas = Testing::MakeCanvas(s, "canvas");
        RectTransform* panel = Testing::MakeRect(s, *canvas, "panel", {0, 0}, {1080, 1920});
        panel->GetGameObject().AddComponent<Engine::ScaleToFit>();
        Engine::Image* bottom = Testing::MakeImage(s, *panel, "bottom", {0, -900}, {600, 100});
        bottom->raycastTarget = true;
        s.Step();
        s.Ctx().eventSystem.UpdateLayout();
        EXPECT_NEAR(panel->GetTransform().LocalScale().x, expected, 1e-3f);
        const auto corners = bottom->GetRectTransform().GetWorldCorners();
        EXPECT_GE(corners[0].y, -0.5f);
        EXPECT_LE(corners[2].y, static_cast<float>(height) + 0.5f);
        const Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        const Engine::RaycastResult hit = s.Ctx().eventSystem.RaycastTop(at);
        ASSERT_TRUE(hit.IsValid());
        EXPECT_EQ(hit.gameObject->Name(), "bottom");
    }
}

TEST(Canvas, ElementsKeepTheirRelativeScreenSpotOnAnotherScreen) {
    Testing::Scenario s;
    s.Ctx().app.SetScreenSize(540, 960);
    Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    // A 200x100 button 40 units in from the top-right corner of the 1080x1920 layout.
    RectTransform* button = Testing::MakeRect(s, *canvas, "button", {-40, -40}, {200, 100});
    button->anchorMin = button->anchorMax = {1, 1};
    button->pivot = {1, 1};
    s.Step();
    const auto corners = button->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    EXPECT_NEAR(corners[2].x, 520, 1e-3);
    EXPECT_NEAR(corners[2].y, 940, 1e-3);
    EXPECT_NEAR(corners[0].x, 420, 1e-3);
    EXPECT_NEAR(corners[0].y, 890, 1e-3);

    // The window resizes: the next layout pass follows.
    s.Ctx().app.SetScreenSize(1080, 1920);
    s.Step();
    EXPECT_NEAR(button->GetWorldCorners()[2].x, 1040, 1e-3);
    EXPECT_NEAR(button->GetWorldCorners()[2].y, 1880, 1e-3);
}

TEST(Canvas, CameraCanvasMapsScreenPointsThroughItsCamera) {
    Testing::Scenario s;
    auto* camObject = s.Create("camera");
    auto* cam = camObject->AddComponent<Engine::Camera>();
    camObject->GetTransform().SetPosition({3, 4, -10});
    Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 50;
    Engine::Image* image = Testing::MakeImage(s, *canvas, "corner", {-440, 860}, {200, 200}); // top-left
    s.Step();

    EXPECT_NEAR(canvas->GetTransform().Position().z, 40, 1e-3);
    // The element's centre projects where the overlay would put it: 100 px in from the top-left.
    const Vector3 centre = image->GetTransform().Position();
    const Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(cam, centre);
    EXPECT_NEAR(screen.x, 100, 0.05);
    EXPECT_NEAR(screen.y, 1820, 0.05);
    EXPECT_EQ(s.Ctx().eventSystem.RaycastTop({100, 1820}).gameObject.Get(), &image->GetGameObject());
    EXPECT_FALSE(s.Ctx().eventSystem.RaycastTop(Testing::ScreenCentre).IsValid());
}

} // namespace
