// Checks that the triangles an image is drawn with cover exactly the region Image::IsFilledAt says
// shows (the engine's definition of every fill method, origin and direction), and that nine-slicing
// and aspect fitting keep corners and proportions.
#include "app/desktop/ui/ImageGeometry.h"

#include "app/desktop/ui/SpriteAtlas.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using App::Desktop::ImageGeometry;
using App::Desktop::UiPoint;
using Engine::FillMethod;
using Engine::ImageType;
using Engine::Rect;
using Engine::Vector2;

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool Covered(const std::vector<UiPoint>& tris, Vector2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        if (InTriangle(p, tris[i].position, tris[i + 1].position, tris[i + 2].position)) return true;
    return false;
}

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
};

std::string Name(const ::testing::TestParamInfo<FillCase>& info) {
    static const char* methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    const FillCase& c = info.param;
    return std::string(methods[static_cast<int>(c.method)]) + "_o" + std::to_string(c.origin) +
           (c.clockwise ? "_cw_" : "_ccw_") + std::to_string(static_cast<int>(std::lround(c.amount * 100)));
}

std::vector<FillCase> AllFills() {
    std::vector<FillCase> cases;
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                         FillMethod::Radial180, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin) {
            if ((m == FillMethod::Horizontal || m == FillMethod::Vertical) && origin > 1) continue;
            for (bool cw : {true, false})
                for (float amount : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
                    if ((m == FillMethod::Horizontal || m == FillMethod::Vertical) && !cw) continue;
                    cases.push_back({m, origin, cw, amount});
                }
        }
    return cases;
}

class FillGeometry : public ::testing::TestWithParam<FillCase> {};

// A wide rectangle off the origin, so that uv and position differ and radial angles are taken in uv
// space as the engine takes them.
TEST_P(FillGeometry, CoversWhatTheEngineFills) {
    const FillCase& c = GetParam();
    Engine::Image image;
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    const Rect rect{-40, 10, 200, 100};
    std::vector<UiPoint> tris;
    ImageGeometry::Build(image, rect, {0.5f, 0.5f}, nullptr, tris);
    int mismatches = 0;
    const int n = 41;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Cell centres, nudged off the exact diagonals where both answers are right.
            const Vector2 uv{(static_cast<float>(i) + 0.5f) / n + 0.0013f,
                             (static_cast<float>(j) + 0.5f) / n + 0.0007f};
            const Vector2 p{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height};
            if (Covered(tris, p) != image.IsFilledAt(uv)) ++mismatches;
        }
    // The fan's edges follow the sweep exactly; only cells a hair from the boundary may disagree.
    EXPECT_LE(mismatches, 2);
    for (const UiPoint& p : tris) {
        EXPECT_NEAR(p.position.x, rect.x + p.uv.x * rect.width, 1e-3f);
        EXPECT_NEAR(p.position.y, rect.y + p.uv.y * rect.height, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, FillGeometry, ::testing::ValuesIn(AllFills()), Name);

TEST(SlicedGeometry, KeepsBordersUnstretchedAndShrinksThemWhenTooBig) {
    Engine::Image image;
    image.type = ImageType::Sliced;
    App::Desktop::SpriteTexture sprite;
    sprite.width = sprite.height = 100;
    for (int& b : sprite.border)
        b = 30;
    std::vector<UiPoint> tris;
    ImageGeometry::Build(image, {0, 0, 300, 200}, {0.5f, 0.5f}, &sprite, tris);
    EXPECT_EQ(tris.size(), 9u * 6u);
    // The bottom-left cell spans 30 units and 0.3 of the sprite both ways.
    bool found = false;
    for (const UiPoint& p : tris)
        if (std::fabs(p.position.x - 30) < 1e-4f && std::fabs(p.position.y - 30) < 1e-4f) {
            EXPECT_NEAR(p.uv.x, 0.3f, 1e-5f);
            EXPECT_NEAR(p.uv.y, 0.3f, 1e-5f);
            found = true;
        }
    EXPECT_TRUE(found);

    // Narrower than both borders: the corners meet in the middle, nothing overlaps or inverts.
    tris.clear();
    ImageGeometry::Build(image, {0, 0, 40, 200}, {0.5f, 0.5f}, &sprite, tris);
    for (const UiPoint& p : tris) {
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 40.0f);
    }
    EXPECT_TRUE(Covered(tris, {20.5f, 100}));
}

TEST(AspectFit, KeepsTheSpriteShapeInsideTheRectByPivot) {
    // A square sprite in a wide rect, pivot at the left: flush left, full height.
    const Rect left = ImageGeometry::FitAspect({0, 0, 300, 100}, {0, 0.5f}, 64, 64);
    EXPECT_EQ(left, (Rect{0, 0, 100, 100}));
    const Rect centred = ImageGeometry::FitAspect({0, 0, 300, 100}, {0.5f, 0.5f}, 64, 64);
    EXPECT_EQ(centred, (Rect{100, 0, 100, 100}));
    // A wide sprite in a tall rect, pivot at the top.
    const Rect top = ImageGeometry::FitAspect({0, 0, 100, 300}, {0.5f, 1}, 200, 100);
    EXPECT_EQ(top, (Rect{0, 250, 100, 50}));
}

} // namespace
