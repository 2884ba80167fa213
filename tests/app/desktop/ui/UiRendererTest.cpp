// Renders small canvases built in code into an offscreen framebuffer (a hidden SDL window's OpenGL
// 3.3 context; skipped with a message without a display) and reads the pixels back: images land
// where their RectTransform and the raycaster say, fills cut the right part, labels show inside their
// rectangle, generated sprites are pictures, later graphics cover earlier ones, canvas groups fade,
// disabled buttons tint, scroll viewports clip, and a steady frame sets no label again.
#include "app/desktop/ui/UiRenderer.h"

#include "Scenario.h"
#include "app/desktop/Gl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

// Framebuffer size in pixels. The numbers in the tests depend on the 4 to 1 scale: a 400 x 200
// unit image is expected to cover 100 x 50 pixels, so changing either value means working out the
// literal positions, sizes and pixel counts again.
constexpr int W = 270, H = 480; // a quarter of the 1080x1920 reference: 4 canvas units per pixel

// One pixel as read back, 0..255 per channel. Near compares red, green and blue only; alpha is
// kept but does not take part. For example 0.5 rounds to 128, so a tolerance of 4 accepts 124 to
// 132.
struct Pixel {
    int r, g, b, a;
    bool Near(Color c, int tolerance = 6) const {
        auto close = [&](int v, float f) {
            return std::abs(v - static_cast<int>(std::lround(f * 255))) <= tolerance;
        };
        return close(r, c.r) && close(g, c.g) && close(b, c.b);
    }
    // Render clears to black, so a nearly black pixel counts as not drawn. Tests that use this
    // must therefore paint in colours with at least one channel of 8 or more.
    bool IsBackground() const { return r < 8 && g < 8 && b < 8; }
    int Brightness() const { return (r + g + b) / 3; }
};

// The window, context, framebuffer and renderer are static and serve a whole suite, while the
// scenario, canvas and pixel buffer are new for each test. State inside the renderer, such as its
// label count, therefore carries over from one test to the next.
class UiRendererTest : public ::testing::Test {
protected:
    // Has two ways to fail. Without a display or context it fills skipReason and SetUp skips the
    // tests; when the context works but the renderer does not start, it leaves renderer null and
    // SetUp fails them.
    static void SetUpTestSuite() {
        // UiRendererText inherits these statics and runs this function again as a suite of its
        // own, so a reason left by the earlier suite must not leak into it.
        skipReason.clear();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            skipReason = std::string("no display for the interface renderer tests: ") + SDL_GetError();
            return;
        }
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set before both calls.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The window only exists to carry a context. Its 64 x 64 size does not limit the picture,
        // because drawing goes to the framebuffer object created below.
        window = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
        if (!window || !gl) {
            skipReason =
                std::string("no OpenGL 3.3 context for the interface renderer tests: ") + SDL_GetError();
            return;
        }
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        renderer = std::make_unique<App::Desktop::UiRenderer>();
        initError.clear();
        // Dropping the renderer is the signal for failure: SetUp asserts that the pointer is set
        // and prints initError.
        if (!renderer->Init(initError)) renderer.reset();
    }

    // Also runs when setup stopped early, hence the check before each release. GL objects go
    // first, while their context still exists, then the context, then the window.
    static void TearDownTestSuite() {
        if (renderer) renderer->Shutdown();
        renderer.reset();
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
        // Zeroing the handles lets the next suite that shares these statics start afresh, and
        // keeps its teardown from deleting an old handle if its own setup stops early.
        fbo = colour = 0;
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        gl = nullptr;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SetUp() override {
        // Both this skip and the assertion after it end SetUp and keep the test body from running,
        // so tests can use renderer and canvas without checking them.
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(renderer) << "UiRenderer::Init failed with a working context: " << initError;
        // Makes the engine's screen the same size as the framebuffer, so that a screen point from
        // the layout or the raycaster is also a pixel position for At.
        s.Ctx().app.SetScreenSize(W, H);
        canvas = MakeCanvas(0);
    }

    // Each canvas gets a raycaster as well, so that HitAt can be compared with what was drawn on
    // it.
    Engine::Canvas* MakeCanvas(int sortingOrder) {
        Engine::GameObject* go = s.Create("canvas");
        auto* c = go->AddComponent<Engine::Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<Engine::GraphicRaycaster>();
        return c;
    }

    // An element centred at `centre` (canvas units from the parent's centre).
    RectTransform* MakeRect(Engine::Component& parent, const std::string& name, Vector2 centre,
                            Vector2 size) {
        // Only the parent's transform is used, so a canvas and another element's RectTransform
        // serve equally well as parent.
        Engine::GameObject* go = s.Create(name, &parent.GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return rt;
    }

    Image* MakeImage(Engine::Component& parent, const std::string& name, Vector2 centre, Vector2 size,
                     Color color) {
        auto* image = MakeRect(parent, name, centre, size)->GetGameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }

    // Draws one frame and replaces the contents of pixels, which At reads. Call it again after
    // changing the scene, or At still shows the previous frame.
    void Render() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, W, H);
        // The opaque black backdrop matters to the blending tests: a colour drawn with alpha a
        // over it reads back as colour times a, with nothing added from behind.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Draw(s.Ctx(), W, H);
        pixels.assign(static_cast<std::size_t>(W) * H * 4, 0);
        // Rows are packed without padding because At finds a pixel at (y * W + x) * 4. OpenGL
        // returns the bottom row first, which matches the engine's upward y, so no flip is needed.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // A failed assertion here leaves only Render, not the test that called it, which goes on
        // with its own checks.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The pixel whose area holds the screen point (origin bottom-left, y up, as the engine's screen).
    Pixel At(Vector2 p) const {
        // Points off the screen read the nearest edge pixel instead of running past the buffer: x
        // = 270 becomes 269.
        const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, W - 1);
        const int y = std::clamp(static_cast<int>(std::floor(p.y)), 0, H - 1);
        const std::uint8_t* q = &pixels[(static_cast<std::size_t>(y) * W + x) * 4];
        return {q[0], q[1], q[2], q[3]};
    }

    // Returns the name of the topmost object hit, or "none", the same word the drawn-versus-hit
    // comparison uses for background.
    std::string HitAt(Vector2 p) {
        const Engine::RaycastResult r = s.Ctx().eventSystem.RaycastTop(p);
        return r.IsValid() ? r.gameObject->Name() : "none";
    }

    // The screen bounds of an element as the engine places it.
    static Engine::Rect ScreenRect(RectTransform& rt) {
        // Takes the smallest and largest corner coordinates, so for a turned element the result is
        // its upright bounding box, which is larger than the element itself.
        const auto corners = rt.GetWorldCorners();
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const auto& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext gl = nullptr;
    static inline GLuint fbo = 0, colour = 0;
    static inline std::unique_ptr<App::Desktop::UiRenderer> renderer;
    static inline std::string skipReason, initError;

    Testing::Scenario s;
    Engine::Canvas* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(UiRendererTest, ImageIsDrawnExactlyWhereTheRaycasterHitsIt) {
    // Anchored to the top-right corner by its own top-right corner, 40 x 80 units in from it.
    RectTransform* corner = MakeRect(*canvas, "corner", {-40, -80}, {200, 120});
    // With anchors and pivot all at the top right, the right edge lies at 1080 - 40 = 1040 units
    // and the left at 840, or 260 and 210 pixels. Vertically 1840 and 1720 units give 460 and 430.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->GetGameObject().AddComponent<Image>()->color = Color::Red();
    // And one under a turned, scaled parent, where only the transform chain says where it is.
    RectTransform* turned = MakeRect(*canvas, "turned", {-300, -400}, {10, 10});
    turned->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 30));
    turned->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    MakeImage(*turned, "tilted", {0, 0}, {200, 100}, Color::Green());
    Render();

    const Engine::Rect r = ScreenRect(*corner);
    EXPECT_NEAR(r.x, 210, 1e-3f);
    EXPECT_NEAR(r.y, 430, 1e-3f);
    EXPECT_NEAR(r.width, 50, 1e-3f);
    EXPECT_NEAR(r.height, 30, 1e-3f);
    EXPECT_TRUE(At(r.Center()).Near(Color::Red()));

    // Over the whole screen, pixel by pixel (a pixel counts by its centre): drawn = tapped.
    int mismatches = 0, red = 0, green = 0;
    // Steps by two both ways, so about a quarter of the pixels are visited. That is why the
    // expected counts below are areas divided by 4: 375 for red and about 703 for green.
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Pixel px = At(p);
            const std::string hit = HitAt(p);
            const std::string drawn = px.Near(Color::Red())     ? "corner"
                                      : px.Near(Color::Green()) ? "tilted"
                                                                : "none";
            // Antialiasing-free edges may still split a pixel whose centre lies on the edge itself.
            const bool edge = !px.Near(Color::Red()) && !px.Near(Color::Green()) && !px.IsBackground();
            // A pixel of mixed colour says nothing clear about which element owns it, so it is
            // left out rather than counted as a mismatch.
            if (!edge && hit != drawn) ++mismatches;
            red += drawn == "corner";
            green += drawn == "tilted";
        }
    EXPECT_LE(mismatches, 4);
    EXPECT_NEAR(red, 50 * 30 / 4, 40);
    EXPECT_NEAR(green, (50 * 1.5 * 25 * 1.5) / 4, 60);
}

TEST_F(UiRendererTest, HorizontalFillCutsAtTheAmount) {
    Image* bar = MakeImage(*canvas, "bar", {0, 0}, {400, 200}, Color::Blue());
    bar->type = Engine::ImageType::Filled;
    bar->fillMethod = Engine::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Render();
    const Engine::Rect r = ScreenRect(bar->GetRectTransform()); // 100 x 50 px at the centre
    // The cut falls at 50 of 100 pixels. The nearest samples, 0.45 here and 0.55 below, stay 5
    // pixels away from it, so rounding at the edge cannot decide the result.
    for (float fx : {0.05f, 0.25f, 0.45f})
        EXPECT_TRUE(At({r.x + r.width * fx, r.y + r.height * 0.5f}).Near(Color::Blue())) << fx;
    for (float fx : {0.55f, 0.75f, 0.95f})
        EXPECT_TRUE(At({r.x + r.width * fx, r.y + r.height * 0.5f}).IsBackground()) << fx;

    bar->fillOrigin = 1; // from the right
    Render();
    EXPECT_TRUE(At({r.x + r.width * 0.25f, r.y + r.height * 0.5f}).IsBackground());
    EXPECT_TRUE(At({r.x + r.width * 0.75f, r.y + r.height * 0.5f}).Near(Color::Blue()));
}

TEST_F(UiRendererTest, RadialFillShowsWhatTheImageSaysIsFilled) {
    Image* dial = MakeImage(*canvas, "dial", {0, 0}, {600, 600}, Color::White());
    dial->type = Engine::ImageType::Filled;
    dial->fillMethod = Engine::FillMethod::Radial360;
    dial->fillOrigin = 2; // from the top, clockwise
    // 0.3 of a turn is 108 degrees, so the sweep from the top passes 3 o'clock by 18 degrees.
    dial->fillAmount = 0.3f;
    Render();
    const Engine::Rect r = ScreenRect(dial->GetRectTransform()); // 150 x 150 px
    int checked = 0, wrong = 0;
    for (int j = 1; j < 30; ++j)
        for (int i = 1; i < 30; ++i) {
            const Vector2 uv{static_cast<float>(i) / 30, static_cast<float>(j) / 30};
            // Points within two pixels of the fill's edge may go either way.
            const float eps = 2.0f / r.width;
            const bool filled = dial->IsFilledAt(uv);
            bool sure = true;
            for (Vector2 d : {Vector2{eps, 0}, Vector2{-eps, 0}, Vector2{0, eps}, Vector2{0, -eps}})
                sure = sure && dial->IsFilledAt(uv + d) == filled;
            // If a neighbour 2 pixels away (2 / 150 in uv) gives another answer, the point is too
            // near an edge to judge.
            if (!sure) continue;
            const Pixel px = At({r.x + uv.x * r.width, r.y + uv.y * r.height});
            ++checked;
            if (filled ? !px.Near(Color::White()) : !px.IsBackground()) ++wrong;
        }
    // The grid has 29 x 29 = 841 points. This lower bound keeps the test from passing merely
    // because most of them were skipped.
    EXPECT_GT(checked, 700);
    EXPECT_EQ(wrong, 0);
    // The top-right quarter (from 12 to 3 o'clock) is filled, the left half is not.
    EXPECT_TRUE(At({r.x + r.width * 0.7f, r.y + r.height * 0.8f}).Near(Color::White()));
    EXPECT_TRUE(At({r.x + r.width * 0.3f, r.y + r.height * 0.7f}).IsBackground());
}

// The expected centres assume a label about 0.44 of the box wide: flush left its middle is at
// 0.22, flush right at 0.78. A different font or text size would shift both.
struct TextCase {
    Engine::TextAnchor alignment;
    float expectedCentreX; // where the bright pixels' middle lies across the box, 0..1
};

class UiRendererText : public UiRendererTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(UiRendererText, LabelPixelsLieInsideItsRectangleByAlignment) {
    auto* label =
        MakeRect(*canvas, "label", {0, 200}, {800, 200})->GetGameObject().AddComponent<Engine::Text>();
    label->text = "Level 12";
    label->fontSize = 80; // 20 px
    label->alignment = GetParam().alignment;
    label->color = Color::White();
    Render();
    const Engine::Rect r = ScreenRect(label->GetRectTransform()); // 200 x 50 px
    int inside = 0, outside = 0;
    float minX = 1e9f, maxX = -1e9f;
    // Scans the whole screen, not just the box, so that strokes spilling out anywhere are counted.
    // The threshold of 128 ignores faint antialiased edges.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (At(p).Brightness() < 128) continue;
            if (r.Contains(p)) {
                ++inside;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(((minX + maxX) * 0.5f - r.x) / r.width, GetParam().expectedCentreX, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, UiRendererText,
                         ::testing::Values(TextCase{Engine::TextAnchor::UpperLeft, 0.22f},
                                           TextCase{Engine::TextAnchor::MiddleCenter, 0.5f},
                                           TextCase{Engine::TextAnchor::LowerRight, 0.78f}));

TEST_F(UiRendererTest, BestFitShrinksALongLabelIntoItsBox) {
    auto* label =
        MakeRect(*canvas, "label", {0, 0}, {400, 160})->GetGameObject().AddComponent<Engine::Text>();
    label->text = "A rather long label that cannot fit at its largest size";
    label->bestFit = true;
    label->minSize = 8;
    label->maxSize = 200;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->color = Color::White();
    Render();
    const Engine::Rect r = ScreenRect(label->GetRectTransform());
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The conditional yields one of the two counters itself, so the increment lands on
            // inside or outside.
            if (At(p).Brightness() >= 128) ++(r.Contains(p) ? inside : outside);
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRendererTest, SpritesWithoutArtArePicturesNotBlankBoxes) {
    Image* weapon = MakeImage(*canvas, "weapon", {-200, 0}, {400, 400}, Color::White());
    weapon->sprite = "cannon";
    Image* unknown = MakeImage(*canvas, "unknown", {200, 0}, {400, 400}, Color::White());
    unknown->sprite = "no_such_art_anywhere";
    Render();
    for (Image* image : {weapon, unknown}) {
        const Engine::Rect r = ScreenRect(image->GetRectTransform());
        int painted = 0;
        std::vector<int> shades;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Pixel px = At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (px.IsBackground()) continue;
                ++painted;
                // Keeps the top two bits of each channel, giving 64 possible shades, so that
                // slightly different tones count as one. For example (200, 130, 10) becomes 3 * 16
                // + 2 * 4 + 0 = 56.
                const int shade = (px.r / 64) * 16 + (px.g / 64) * 4 + px.b / 64;
                if (std::find(shades.begin(), shades.end(), shade) == shades.end()) shades.push_back(shade);
            }
        const float area = r.width * r.height;
        EXPECT_GT(static_cast<float>(painted), area * 0.2f) << image->sprite;
        // A picture, not a plain box: several distinct colours.
        EXPECT_GE(shades.size(), 3u) << image->sprite;
    }
    // The weapon's picture has transparent corners; the unknown id's tile fills its box.
    const Engine::Rect w = ScreenRect(weapon->GetRectTransform());
    EXPECT_TRUE(At({w.x + 1.5f, w.y + w.height - 1.5f}).IsBackground());
}

TEST_F(UiRendererTest, LaterGraphicsCoverEarlierOnesAsTheyAreHit) {
    MakeImage(*canvas, "first", {0, 0}, {300, 300}, Color::Red());
    Image* second = MakeImage(*canvas, "second", {60, 0}, {300, 300}, Color::Blue());
    Render();
    // At x = 145 this point lies in all three images of the test: the first spans 97.5 to 172.5
    // pixels, the second 112.5 to 187.5 and the small green one 122.5 to 147.5.
    const Vector2 overlap{W * 0.5f + 10, H * 0.5f};
    EXPECT_TRUE(At(overlap).Near(Color::Blue()));
    EXPECT_EQ(HitAt(overlap), "second");

    second->GetTransform().SetAsFirstSibling();
    Render();
    EXPECT_TRUE(At(overlap).Near(Color::Red()));
    EXPECT_EQ(HitAt(overlap), "first");

    // A canvas with a higher sorting order covers the first even though it was created later... and
    // one created earlier with a higher order still covers a later one.
    Engine::Canvas* top = MakeCanvas(-1);
    MakeImage(*top, "below", {0, 0}, {100, 100}, Color::Green());
    canvas->sortingOrder = 0;
    Render();
    EXPECT_TRUE(At(overlap).Near(Color::Red()));
    EXPECT_EQ(HitAt(overlap), "first");
    top->sortingOrder = 3;
    Render();
    EXPECT_TRUE(At(overlap).Near(Color::Green()));
    EXPECT_EQ(HitAt(overlap), "below");
}

TEST_F(UiRendererTest, CanvasGroupsFadeAndDisabledButtonsTint) {
    RectTransform* panel = MakeRect(*canvas, "panel", {-200, 0}, {300, 300});
    panel->GetGameObject().AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    MakeImage(*panel, "faded", {0, 0}, {300, 300}, Color::White());
    Image* face = MakeImage(*canvas, "button", {200, 0}, {300, 300}, Color::White());
    auto* button = face->GetGameObject().AddComponent<Engine::Button>();
    button->interactable = false;
    // Without this step the button would still be drawn untinted, as Render itself does not
    // advance the scenario.
    s.Step(); // the button's colour transition runs in LateUpdate
    Render();
    EXPECT_TRUE(At({W * 0.5f - 50, H * 0.5f}).Near({0.5f, 0.5f, 0.5f}, 4));
    const Color d = button->disabledColor;
    // The face is white, so the tint alone sets its colour, and blending over black scales each
    // channel by the tint's alpha.
    EXPECT_TRUE(At({W * 0.5f + 50, H * 0.5f}).Near({d.r * d.a, d.g * d.a, d.b * d.a}, 4));
}

TEST_F(UiRendererTest, ScrollViewportClipsItsContent) {
    RectTransform* view = MakeRect(*canvas, "view", {0, 0}, {200, 200});
    auto* scroll = view->GetGameObject().AddComponent<Engine::ScrollRect>();
    Image* content = MakeImage(*view, "content", {0, 0}, {800, 200}, Color::Yellow());
    scroll->content = &content->GetRectTransform();
    Render();
    // The content is 200 pixels wide and would reach 100 to each side. The samples at 40 are
    // inside it but beyond the viewport's half width of 25, so only clipping can leave them black.
    const Vector2 c{W * 0.5f, H * 0.5f}; // the viewport is 50 x 50 px around it
    EXPECT_TRUE(At(c).Near(Color::Yellow()));
    EXPECT_TRUE(At(c + Vector2{20, 0}).Near(Color::Yellow()));
    EXPECT_TRUE(At(c + Vector2{40, 0}).IsBackground());
    EXPECT_TRUE(At(c - Vector2{40, 0}).IsBackground());
}

TEST_F(UiRendererTest, SteadyFramesSetNoLabelAgain) {
    auto* label =
        MakeRect(*canvas, "label", {0, 0}, {800, 200})->GetGameObject().AddComponent<Engine::Text>();
    label->text = "Steady";
    Render();
    // Read after the first frame, which may have to set the label. The renderer is shared by the
    // suite and its count may include earlier tests, so only the difference is checked.
    const std::size_t renders = renderer->Texts().RenderCount();
    for (int i = 0; i < 3; ++i)
        Render();
    EXPECT_EQ(renderer->Texts().RenderCount(), renders);
    label->text = "Changed";
    Render();
    EXPECT_EQ(renderer->Texts().RenderCount(), renders + 1);
}

} // namespace

// A label whose texture is made while the previous label's quads still wait in the batch: both look
// the same in that first frame as in the next one, when both textures are cached.
TEST_F(UiRendererTest, LabelsSetInTheSameFrameKeepTheirOwnTextures) {
    auto make = [&](const char* name, Vector2 centre, const char* value) {
        auto* label =
            MakeRect(*canvas, name, centre, {1000, 200})->GetGameObject().AddComponent<Engine::Text>();
        label->text = value;
        label->fontSize = 80;
        label->alignment = Engine::TextAnchor::MiddleCenter;
        label->color = Color::White();
        return label;
    };
    make("small", {0, 400}, ".");
    Engine::Text* big = make("big", {0, -400}, "WWWWWWWW");
    auto snapshot = [&] {
        Render();
        return pixels;
    };
    const std::vector<std::uint8_t> first = snapshot();
    const std::vector<std::uint8_t> second = snapshot();
    EXPECT_TRUE(first == second);
    // And again when the big label changes alone (its new texture is made mid-frame).
    big->text = "MMMMMMMM";
    const std::vector<std::uint8_t> third = snapshot();
    const std::vector<std::uint8_t> fourth = snapshot();
    EXPECT_TRUE(third == fourth);
}

// The upgrade panel's parameter texts: the value inside a colour tag is drawn in that colour, the name
// before it in the label's own white, and the tag itself is not drawn.
TEST_F(UiRendererTest, AColourTagColoursTheTextItHolds) {
    auto* label =
        MakeRect(*canvas, "label", {0, 0}, {1000, 200})->GetGameObject().AddComponent<Engine::Text>();
    label->text = "DAMAGE <color=#FF0000>12";
    label->fontSize = 80;
    label->alignment = Engine::TextAnchor::MiddleLeft;
    label->color = Color::White();
    Render();
    const Engine::Rect r = ScreenRect(label->GetRectTransform());
    float minX = 1e9f, maxX = -1e9f;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const auto c = At(p);
            if (r.Contains(p) && std::max({c.r, c.g, c.b}) >= 160) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            }
        }
    ASSERT_LT(minX, maxX);
    // "DAMAGE 12": the first third of the ink is the white name, the last tenth the red value.
    int white = 0, red = 0, other = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const auto c = At(p);
            if (!r.Contains(p) || std::max({c.r, c.g, c.b}) < 160) continue;
            const float across = (p.x - minX) / (maxX - minX);
            if (across < 0.33f) (c.g > 160 && c.b > 160 ? white : other)++;
            if (across > 0.9f) (c.r > 160 && c.g < 80 && c.b < 80 ? red : other)++;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
}
