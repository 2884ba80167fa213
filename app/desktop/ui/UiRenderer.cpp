/*
 * Draws a frame of interface in two phases: collect, then paint. Draw updates the layout and walks
 * each eligible root canvas with Visit, which resolves rectangles, clips and sorting orders and
 * appends one Item per enabled graphic. The items are then sorted bottom to top and handed to
 * DrawImage, DrawText or DrawPlain, which build triangles in the element's local units. Emit
 * projects those through ToScreen and feeds the batch. The item, viewport and point vectors are
 * members that are cleared and refilled, so their storage is reused, and drawScale has to be set
 * before the walk because ClipOf reads it.
 */
#include "app/desktop/ui/UiRenderer.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/startup/OnScreenLoading.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace App::Desktop {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// The casts to unsigned char matter because std::tolower is undefined for negative char values
// other than EOF.
bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != hay.end();
}

// A disabled clip means no limit, so the other one wins unchanged. Spans 0..100 and 60..140 give x
// = 60 and width 40. Boxes that do not overlap give a zero size that stays enabled, which hides
// the content, whereas a disabled result would show it everywhere.
UiClip Intersect(const UiClip& a, const UiClip& b) {
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    UiClip c;
    c.enabled = true;
    c.x = std::max(a.x, b.x);
    c.y = std::max(a.y, b.y);
    c.width = std::max(0, std::min(a.x + a.width, b.x + b.width) - c.x);
    c.height = std::max(0, std::min(a.y + a.height, b.y + b.height) - c.y);
    return c;
}
} // namespace

// State for one root canvas, passed by reference so that depth keeps counting across siblings. The
// clip and sorting order are passed by value instead, so a change to them reaches only the subtree
// below it.
struct UiRenderer::Walk {
    const Engine::Camera* camera;
    bool overlay;
    std::uint64_t rootSequence;
    int depth = 0;
};

// A renderer that is still ready here makes GL calls, so the context has to outlive it or Shutdown
// has to be called earlier.
UiRenderer::~UiRenderer() {
    if (ready) Shutdown();
}

bool UiRenderer::Init(std::string& error) {
    if (ready) return true;
    if (!batch.Init(error)) return false;
    if (!texts.Init(error)) {
        // Undoes the first step, so a failed Init holds no batch resources and can be tried again.
        batch.Shutdown();
        return false;
    }
    atlas.SetFont(texts.Font(true));
    ready = true;
    return true;
}

void UiRenderer::Shutdown() {
    // Reverse order of Init: the atlas was given a font that belongs to texts, so it is cleared
    // before that font is closed.
    atlas.Clear();
    texts.Shutdown();
    batch.Shutdown();
    ready = false;
}

bool UiRenderer::ToScreen(const Engine::Matrix4x4& m, const Engine::Camera* camera, Vector2 local,
                          Vector2& screen) const {
    const Vector3 world = m.MultiplyPoint3x4({local.x, local.y, 0.0f});
    if (!camera) {
        screen = {world.x, world.y};
        return true;
    }
    const Vector3 s = camera->WorldToScreenPoint(world);
    // Depth is zero or negative at or behind the camera, where a projected position is
    // meaningless. Writing the test as a negation also rejects NaN.
    if (!(s.z > 0)) return false;
    screen = {s.x, s.y};
    return true;
}

// Takes the axis-aligned box around the four projected corners, so a rotated viewport clips to its
// enclosing box and not to its exact outline.
UiClip UiRenderer::ClipOf(Engine::RectTransform& rt, const Engine::Rect& rect,
                          const Engine::Camera* camera) const {
    const Engine::Matrix4x4& m = rt.GetTransform().LocalToWorldMatrix();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : {rect.Min(), Vector2{rect.x, rect.y + rect.height}, rect.Max(),
                           Vector2{rect.x + rect.width, rect.y}}) {
        Vector2 s;
        if (!ToScreen(m, camera, corner, s)) return {}; // partly behind the camera: no clipping
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    UiClip clip;
    clip.enabled = true;
    // Lower edges round down and upper edges round up, so partly covered pixels stay visible. With
    // a scale of 2, a span of 10.3 to 20.2 becomes 20.6 to 40.4, giving x = 20 and width 21.
    clip.x = static_cast<int>(std::floor(lo.x * drawScale));
    clip.y = static_cast<int>(std::floor(lo.y * drawScale));
    clip.width = std::max(0, static_cast<int>(std::ceil(hi.x * drawScale)) - clip.x);
    clip.height = std::max(0, static_cast<int>(std::ceil(hi.y * drawScale)) - clip.y);
    return clip;
}

void UiRenderer::Visit(Engine::GameObject& object, const Engine::Rect& parentRect, int sortingOrder,
                       UiClip clip, Walk& walk) {
    // The raycaster's walk (GraphicRaycaster::Visit): same skips, same sync, same depth count.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (auto* canvas = object.GetComponent<Engine::Canvas>()) {
        // A disabled canvas hides its whole subtree, since the return comes before the children
        // are visited.
        if (!canvas->Enabled()) return;
        if (canvas->overrideSorting) sortingOrder = canvas->sortingOrder;
    }
    Engine::Rect rect;
    if (auto* rt = object.GetComponent<Engine::RectTransform>()) {
        rt->Sync(parentRect);
        rect = rt->ComputeRect(parentRect);
        // Scroll areas are noted before the descent into children, so a viewport further down is
        // already in the list when the walk reaches it. Without an assigned viewport, the scroll
        // area's own rectangle clips.
        for (Engine::Component* c : object.Components()) {
            auto* scroll = dynamic_cast<Engine::ScrollRect*>(c);
            if (!scroll || scroll->IsDestroyed() || !scroll->Enabled()) continue;
            Engine::RectTransform* view = scroll->viewport.Get();
            viewports.push_back(view ? view : rt);
        }
        // Done before the graphics are collected, so the viewport's own graphics are clipped too.
        // Nested viewports narrow the clip they inherit.
        if (std::find(viewports.begin(), viewports.end(), rt) != viewports.end())
            clip = Intersect(clip, ClipOf(*rt, rect, walk.camera));
        for (Engine::Component* c : object.Components()) {
            auto* graphic = dynamic_cast<Engine::Graphic*>(c);
            if (!graphic || graphic->IsDestroyed() || !graphic->Enabled()) continue;
            // Skipped graphics take no number. Parents are numbered before their children, so
            // children draw on top.
            const int depth = walk.depth++;
            items.push_back(
                {graphic, walk.camera, rect, clip, walk.overlay, sortingOrder, walk.rootSequence, depth});
        }
    }
    for (Engine::Transform* child : object.GetTransform().Children())
        Visit(child->GetGameObject(), rect, sortingOrder, clip, walk);
}

void UiRenderer::Draw(Engine::Context& ctx, int width, int height) {
    // Reset ahead of the early return, so a frame that draws nothing reports zeros.
    stats = {};
    if (!ready || width <= 0 || height <= 0) return;
    const float screenW = static_cast<float>(ctx.app.ScreenWidth());
    const float screenH = static_cast<float>(ctx.app.ScreenHeight());
    // The ratio comes from the widths but scales both axes, so the drawable has to keep the engine
    // screen's proportions. A drawable 2560 wide over a screen 1280 wide gives 2.
    drawScale = static_cast<float>(width) / screenW;
    atlas.SetContentDir(ctx.Settings().contentDir);
    atlas.SetLog(&ctx.log);
    // Layout has to finish before the walk, which stores the resulting rectangles in the items.
    ctx.eventSystem.UpdateLayout();

    items.clear();
    viewports.clear();
    // While the loading screen is up it is all there is: the level's interface shows with the level.
    const Base::OnScreenLoading* loading = Base::OnScreenLoading::Instance.Get();
    for (Engine::Canvas* root : ctx.world.FindObjectsOfType<Engine::Canvas>()) {
        if (!root->IsActiveAndEnabled() || !root->IsRootCanvas()) continue;
        if (loading && &root->GetGameObject() != &loading->GetGameObject() &&
            !root->GetTransform().IsChildOf(loading->GetTransform()))
            continue;
        // A camera-space canvas with no camera assigned is treated as an overlay, and its world
        // coordinates are then read directly as screen pixels.
        const bool overlay =
            root->renderMode == Engine::RenderMode::ScreenSpaceOverlay ||
            (root->renderMode == Engine::RenderMode::ScreenSpaceCamera && !root->worldCamera);
        const Engine::Camera* camera = overlay ? nullptr : root->EventCamera();
        if (!overlay && !camera) continue;
        // A fresh Walk restarts depth at 0 for each root. Equal depths in different roots are told
        // apart by rootSequence.
        Walk walk{camera, overlay, root->Sequence()};
        Engine::GameObject& go = root->GetGameObject();
        Visit(go, Engine::RectTransform::Of(go).ParentRect(), root->sortingOrder, {}, walk);
    }
    // Bottom first: the reverse of the order in which RaycastResult::IsAbove ranks hits. Depth is unique
    // within a root canvas, so the order is total and the sort needs no stability.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Camera canvases sort first and so end up beneath overlays, whatever their sorting orders
        // are.
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.rootSequence != b.rootSequence) return a.rootSequence < b.rootSequence;
        return a.depth < b.depth;
    });

    batch.Begin(width, height, screenW, screenH);
    for (const Item& item : items) {
        batch.SetClip(item.clip);
        // The casts in DrawImage and DrawText are unchecked and rely on this type test.
        if (dynamic_cast<Engine::Image*>(item.graphic))
            DrawImage(item);
        else if (dynamic_cast<Engine::Text*>(item.graphic))
            DrawText(item);
        else
            DrawPlain(item);
    }
    batch.End();
    // The early return above skips this call, so labels do not age during frames that draw
    // nothing.
    texts.EndFrame();
    // Read after End, whose flush can add a last draw call.
    stats.drawCalls = batch.DrawCalls();
}

// Reads the points in threes, as separate triangles. A corner behind the camera abandons the rest
// of the graphic and leaves it out of the count, though triangles already submitted stay in the
// batch. The snap offset is in screen pixels, added after projection.
void UiRenderer::Emit(const Item& item, const std::vector<UiPoint>& pts, unsigned texture, float r, float g,
                      float b, float a, Vector2 snap) {
    if (pts.empty()) return;
    const Engine::Matrix4x4& m = item.graphic->GetTransform().LocalToWorldMatrix();
    batch.SetTexture(texture);
    for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
        UiVertex v[3];
        for (int k = 0; k < 3; ++k) {
            Vector2 s;
            if (!ToScreen(m, item.camera, pts[i + k].position, s)) return;
            // Points have v = 1 at the top of the element while the batch has t = 0 at the first
            // uploaded row, hence the flip: a top corner's 1 becomes 0.
            v[k] = {s.x + snap.x, s.y + snap.y, pts[i + k].uv.x, 1.0f - pts[i + k].uv.y, r, g, b, a};
        }
        batch.Triangle(v[0], v[1], v[2]);
    }
    ++stats.graphics;
}

void UiRenderer::DrawImage(const Item& item) {
    const auto& image = static_cast<const Engine::Image&>(*item.graphic);
    const Engine::Color color = image.DrawColor();
    if (color.a <= 0.001f) return;
    // An image without a sprite name is drawn with the white texture, so it shows as plain colour.
    const SpriteTexture* sprite = image.sprite.empty() ? nullptr : &atlas.Get(image.sprite);
    points.clear();
    ImageGeometry::Build(image, item.rect, image.GetRectTransform().pivot, sprite, points);
    Emit(item, points, sprite ? sprite->texture : batch.WhiteTexture(), color.r, color.g, color.b, color.a);
}

// Fallback for graphics that are neither image nor text: their rectangle as two triangles in the
// draw colour.
void UiRenderer::DrawPlain(const Item& item) {
    const Engine::Color color = item.graphic->DrawColor();
    if (color.a <= 0.001f || item.rect.width <= 0 || item.rect.height <= 0) return;
    const Engine::Rect& r = item.rect;
    points.clear();
    points.insert(points.end(), {UiPoint{{r.x, r.y}, {0, 0}}, UiPoint{{r.x, r.y + r.height}, {0, 1}},
                                 UiPoint{r.Max(), {1, 1}}, UiPoint{{r.x, r.y}, {0, 0}},
                                 UiPoint{r.Max(), {1, 1}}, UiPoint{{r.x + r.width, r.y}, {1, 0}}});
    Emit(item, points, batch.WhiteTexture(), color.r, color.g, color.b, color.a);
}

// Asks for the label at its final size in drawable pixels, then divides the texture's size by ppu
// to place it in local units. The text is therefore not rescaled when its transform is uniform and
// faces the screen.
void UiRenderer::DrawText(const Item& item) {
    const auto& text = static_cast<const Engine::Text&>(*item.graphic);
    const Engine::Color color = text.DrawColor();
    if (color.a <= 0.001f || text.text.empty()) return;
    // Drawable pixels per local unit, measured along the element's x axis at its pivot.
    const Engine::Matrix4x4& m = text.GetTransform().LocalToWorldMatrix();
    Vector2 p0, p1;
    if (!ToScreen(m, item.camera, {0, 0}, p0) || !ToScreen(m, item.camera, {1, 0}, p1)) return;
    // If one local unit covers 1.5 screen pixels and drawScale is 2, ppu is 3 and a font size of
    // 20 is requested as 60 pixels.
    const float ppu = (p1 - p0).Magnitude() * drawScale;
    // Rejects collapsed elements and NaN before ppu is used as a divisor.
    if (!(ppu > 1e-4f)) return;

    const Vector2 anchor = Engine::TextAnchorFraction(text.alignment);
    TextRequest request;
    request.text = text.text;
    // The game's labels are bold unless their font asks for the regular face.
    request.bold = !ContainsNoCase(text.font, "regular");
    request.bestFit = text.bestFit;
    request.pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.bestFit ? text.maxSize : text.fontSize) * ppu));
    request.minPixelSize = static_cast<int>(std::lround(static_cast<float>(text.minSize) * ppu));
    request.boxWidth = std::max(0, static_cast<int>(std::floor(item.rect.width * ppu)));
    request.boxHeight = std::max(0, static_cast<int>(std::floor(item.rect.height * ppu)));
    // Turns the horizontal fraction into the request's code: 0 stays 0, 0.5 becomes 1 and 1
    // becomes 2.
    request.alignment = static_cast<int>(std::lround(anchor.x * 2));
    if (request.pixelSize < 1) return;
    const TextTexture* label = texts.Get(request);
    if (!label) return;

    const Engine::Rect& r = item.rect;
    const float w = static_cast<float>(label->width) / ppu, h = static_cast<float>(label->height) / ppu;
    // The anchor shares out the free space: a label 40 wide in a rectangle 100 wide at fraction
    // 0.5 starts 30 in. The vertical fraction runs downwards, 0 touching the top edge and 1 the
    // bottom. A label larger than its rectangle makes the free space negative and overhangs it.
    const float x = r.x + (r.width - w) * anchor.x;
    const float top = r.y + r.height - (r.height - h) * anchor.y;
    const Engine::Rect quad{x, top - h, w, h};
    points.clear();
    points.insert(points.end(), {UiPoint{quad.Min(), {0, 0}}, UiPoint{{quad.x, quad.y + h}, {0, 1}},
                                 UiPoint{quad.Max(), {1, 1}}, UiPoint{quad.Min(), {0, 0}},
                                 UiPoint{quad.Max(), {1, 1}}, UiPoint{{quad.x + w, quad.y}, {1, 0}}});
    // On a screen-space canvas the label lands on whole drawable pixels, so glyphs stay crisp.
    Vector2 snap;
    Vector2 corner;
    if (!item.camera && ToScreen(m, nullptr, quad.Min(), corner)) {
        const Vector2 px = corner * drawScale;
        // With a scale of 2, a corner at 10.3 lies at 20.6 drawable pixels and rounds to 21, so
        // the shift is 0.4 / 2 = 0.2 screen pixels. With a camera, snap keeps its initial value.
        snap = Vector2{std::round(px.x) - px.x, std::round(px.y) - px.y} / drawScale;
    }
    Emit(item, points, label->texture, color.r, color.g, color.b, color.a, snap);
}

} // namespace App::Desktop
