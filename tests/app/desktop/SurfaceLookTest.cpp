// Checks how the properties the looks code animates show on screen: grey fades, the armour's flash,
// emission, dissolves and the transparency switch, and that an opaque surface ignores alpha.
#include "app/desktop/SurfaceLook.h"

#include "engine/render/Material.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using App::Desktop::SurfaceLook;
using Engine::Color;
using Engine::Material;

// One row of the table: `setup` changes a material that already has the base colour, and the
// remaining fields are the look expected from it.
struct LookCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest requires.
    const char* name;
    std::function<void(Material&)> setup;
    Color color;
    bool transparent;
    // Rows that leave this out expect a surface that gives off no light, so an effect that leaks
    // into emission fails them too.
    Color emission = {0, 0, 0, 0};
};

class SurfaceLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(SurfaceLooks, ShowTheAnimatedProperties) {
    const LookCase& c = GetParam();
    Material m;
    // Set before the row's own setup, which may replace it. The three channels differ, so a
    // swapped pair or a grey mix shows up in the comparison.
    m.SetColor({0.8f, 0.4f, 0.2f, 1.0f});
    c.setup(m);
    const SurfaceLook look = SurfaceLook::Of(&m);
    EXPECT_NEAR(look.color.r, c.color.r, 1e-4f);
    EXPECT_NEAR(look.color.g, c.color.g, 1e-4f);
    EXPECT_NEAR(look.color.b, c.color.b, 1e-4f);
    EXPECT_NEAR(look.color.a, c.color.a, 1e-4f);
    EXPECT_EQ(look.transparent, c.transparent);
    EXPECT_NEAR(look.emission.r, c.emission.r, 1e-4f);
    EXPECT_NEAR(look.emission.g, c.emission.g, 1e-4f);
}

// The colour's luma 0.299·0.8 + 0.587·0.4 + 0.114·0.2 = 0.2392 + 0.2348 + 0.0228 = 0.4968, lifted by 0.1.
constexpr float Grey = 0.5968f;

// Worked values: _Lerp at 0.5 goes halfway from the base colour to Grey, so red is (0.8 + 0.5968)
// / 2 = 0.6984. _Brightness is added to each channel, and the sum is not cut off at 1: 0.8 + 0.5 =
// 1.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceLooks,
    ::testing::Values(LookCase{"Plain", [](Material&) {}, {0.8f, 0.4f, 0.2f, 1}, false},
                      LookCase{"OpaqueIgnoresAlpha",
                               [](Material& m) {
                                   // Neither the queue nor a keyword asks for blending here, so
                                   // the 0.3 is dropped and the expected alpha is 1.
                                   m.SetColor({0.8f, 0.4f, 0.2f, 0.3f});
                               },
                               {0.8f, 0.4f, 0.2f, 1},
                               false},
                      LookCase{"HalfGreyByLerp",
                               [](Material& m) { m.SetFloat("_Lerp", 0.5f); },
                               {(0.8f + Grey) / 2, (0.4f + Grey) / 2, (0.2f + Grey) / 2, 1},
                               false},
                      LookCase{"FullGreyByGrayscale",
                               [](Material& m) { m.SetFloat("_Grayscale", 1.0f); },
                               {Grey, Grey, Grey, 1},
                               false},
                      LookCase{"BrightnessFlash",
                               [](Material& m) { m.SetFloat("_Brightness", 0.5f); },
                               {1.3f, 0.9f, 0.7f, 1},
                               false},
                      LookCase{"Emission",
                               [](Material& m) { m.SetColor("_EmissionColor", Color::Grey()); },
                               {0.8f, 0.4f, 0.2f, 1},
                               false,
                               {0.5f, 0.5f, 0.5f, 1}},
                      LookCase{"Tint",
                               [](Material& m) {
                                   // The tint multiplies channel by channel: red becomes 0.8 · 0.5
                                   // = 0.4, while green and blue are multiplied by 1 and stay.
                                   m.SetColor("_TintColor", {0.5f, 1, 1, 1});
                               },
                               {0.4f, 0.4f, 0.2f, 1},
                               false},
                      LookCase{"DissolveBlends",
                               [](Material& m) { m.SetFloat("_Opacity", 0.25f); },
                               {0.8f, 0.4f, 0.2f, 0.25f},
                               true},
                      LookCase{"FullOpacityStaysOpaque",
                               [](Material& m) { m.SetFloat("_Opacity", 1.0f); },
                               {0.8f, 0.4f, 0.2f, 1},
                               false},
                      LookCase{"TransparentQueueBlendsAlpha",
                               [](Material& m) {
                                   // The same colour as in OpaqueIgnoresAlpha; only the queue set
                                   // next differs, and with it the 0.3 counts.
                                   m.SetColor({0.8f, 0.4f, 0.2f, 0.3f});
                                   m.SetRenderQueue(Material::TransparentQueue);
                               },
                               {0.8f, 0.4f, 0.2f, 0.3f},
                               true},
                      LookCase{"TransparentKeyword",
                               [](Material& m) {
                                   m.SetColor({0.8f, 0.4f, 0.2f, 0.6f});
                                   // The keyword is enough by itself: this row leaves the render
                                   // queue alone and still expects blending with the colour's own
                                   // alpha.
                                   m.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
                               },
                               {0.8f, 0.4f, 0.2f, 0.6f},
                               true},
                      LookCase{"FoldedRailsVanish",
                               [](Material& m) {
                                   // A zero alpha in this property hides the surface with no queue
                                   // or keyword set. Red, green and blue are still expected from
                                   // the base colour, not from the zeros given here.
                                   m.SetColor("_BaseColor", {0, 0, 0, 0});
                               },
                               {0.8f, 0.4f, 0.2f, 0},
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// A renderer may have no material, so a null pointer must give a visible, opaque look. Red is only
// bounded from below, which leaves the exact shade free to change.
TEST(SurfaceLook, MissingMaterialDrawsOpaqueGrey) {
    const SurfaceLook look = SurfaceLook::Of(nullptr);
    EXPECT_FALSE(look.transparent);
    EXPECT_EQ(look.color.a, 1.0f);
    EXPECT_GT(look.color.r, 0.5f);
}

} // namespace
