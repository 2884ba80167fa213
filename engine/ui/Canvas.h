#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

#include <cstdint>

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

class Camera;
class GameObject;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay, // drawn over everything in screen pixels
    ScreenSpaceCamera,  // placed planeDistance in front of worldCamera, filling its view
    WorldSpace,         // an object in the world; taps reach it through worldCamera (or the main one)
};
void EnumNames(EnumTable<RenderMode>& t);

enum class CanvasScaleMode {
    ConstantPixelSize,   // scaleFactor as set
    ScaleWithScreenSize, // referenceResolution scaled to the screen, matched by width or height
};
void EnumNames(EnumTable<CanvasScaleMode>& t);

// The root of an interface: the elements below it are laid out, hit-tested and drawn together.
//
// A root canvas in a screen-space mode drives its own RectTransform and Transform each layout pass:
// its rectangle is the screen size divided by the scale factor, centred on the screen, and its
// Transform scales that back to pixels, so an overlay canvas's world space is screen pixels (origin
// bottom-left, y up) while its elements are laid out in reference units. Put root canvases at the
// root of their scene. The screen size is the application's (Application::ScreenWidth/Height, a
// portrait 1080x1920 unless the front-end or a test sets it).
//
// A canvas below another one is nested: it belongs to the root's layout and draw order, and takes its
// own sortingOrder only with overrideSorting. Disabling a nested canvas hides its elements (no hits).
class Canvas final : public Component {
public:
    static void Fields(FieldTable<Canvas>& t);
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher is drawn later (on top) and hit first; for nested canvases only with overrideSorting.
    int sortingOrder = 0;
    bool overrideSorting = false;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: reference units per screen pixel.
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
    float matchWidthOrHeight = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per reference unit for the current screen (root canvases; nested ones give their
    // root's). A broken reference resolution (zero, negative) counts as the screen size.
    float ScaleFactor() const;
    Vector2 ScreenSize() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The sorting order that elements under this canvas take: its own when root or overriding, else
    // its parent canvas's.
    int EffectiveSortingOrder() const;
    // The camera screen points go through: none for an overlay canvas (or a camera canvas without a
    // camera, which then acts as an overlay); for world space worldCamera or else the main camera.
    Camera* EventCamera() const;

    // Runs the layout pass of this root canvas: drives the root rectangle, then top-down over the
    // active elements: content size fitters, the anchored-position sync, layout groups. One pass over
    // the canvas's objects. Nested canvases forward to their root.
    void UpdateLayout();
    // Runs the pass unless it already ran this frame and nothing marked it dirty since.
    void EnsureLayout();
    void MarkLayoutDirty() { layoutDirty = true; }

private:
    void DriveRoot(RectTransform& rt);
    void LayoutNode(GameObject& object, const Rect& parentRect);

    bool layoutDirty = true;
    std::int64_t layoutFrame = -1;
    bool registered = false;
};

} // namespace Engine
