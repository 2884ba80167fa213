/*
 * Works out a canvas's scale, sorting order and event camera, and runs the layout of the elements
 * below it. Layout calls on a nested canvas go up to the topmost one, whose dirty flag and frame
 * number alone decide whether EnsureLayout starts a pass. A pass sets the root rectangle first and
 * then recurses downward, because an element's rectangle is computed from its parent's. Enabling a
 * canvas also registers it with the event system, which calls UpdateLayout on the active roots.
 */
#include "engine/ui/Canvas.h"

#include "engine/Context.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"

#include <cmath>

namespace Engine {

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
}

void Canvas::OnEnable() {
    // Register appends without looking for duplicates, so the flag keeps this canvas to one entry
    // in the list.
    if (!registered) Ctx().eventSystem.Register(this);
    registered = true;
    MarkLayoutDirty();
    // EnsureLayout reads the root's flag only, so marking just this nested canvas would not bring
    // on a pass.
    if (!IsRootCanvas()) RootCanvas()->MarkLayoutDirty();
}

void Canvas::OnDisable() {
    if (registered) Ctx().eventSystem.Unregister(this);
    registered = false;
}

Vector2 Canvas::ScreenSize() const {
    const Application& app = Ctx().app;
    return {static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vector2 screen = ScreenSize();
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : screen.x;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : screen.y;
    // Blending the logarithms keeps the match symmetric: half-way between a 2x and a 0.5x ratio is 1x.
    const float logW = std::log2(screen.x / refW);
    const float logH = std::log2(screen.y / refH);
    const float match = Mathf::Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f);
    // On a 1080x2400 screen with the default 1080x1920 reference the ratios are 1 and 1.25: match
    // 0 gives 1, match 1 gives 1.25 and match 0.5 about 1.118.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top of the hierarchy, so the last canvas found, the highest, wins.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    // IsRootCanvas was false, so a parent with a canvas on or above it exists; the recursion ends
    // at an overriding canvas or the root.
    return GetTransform().Parent()->GetGameObject().GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = IsRootCanvas() ? this : const_cast<Canvas*>(this)->RootCanvas();
    switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera.Get();
    case RenderMode::WorldSpace:
        if (Camera* c = root->worldCamera.Get()) return c;
        return Camera::Main(Ctx().world);
    }
    return nullptr;
}

void Canvas::DriveRoot(RectTransform& rt) {
    Transform& t = GetTransform();
    if (renderMode == RenderMode::WorldSpace) {
        rt.AdoptTransform(rt.ParentRect());
        return;
    }
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactor();
    rt.anchorMin = rt.anchorMax = Vector2{0, 0};
    rt.pivot = {0.5f, 0.5f};
    // At 1080x2400 and scale 1.25 this is 864x1920 units, which the Transform's scale of 1.25
    // turns back into 1080x2400 pixels.
    rt.sizeDelta = screen / scale;

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::Identity();
    float worldScale = scale;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (cam) {
        const Transform& ct = cam->GetTransform();
        const float distance = planeDistance;
        const float viewHeight = cam->orthographic
                                     ? 2.0f * cam->orthographicSize
                                     : 2.0f * distance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        position = ct.Position() + ct.Forward() * distance;
        rotation = ct.Rotation();
        // Pixels per reference unit times world units per pixel. An orthographic size of 5 on a
        // screen 2000 pixels high gives 10 / 2000 = 0.005 world units per pixel.
        worldScale = scale * viewHeight / screen.y;
    }
    if (t.Position() != position) t.SetPosition(position);
    if (t.Rotation() != rotation) t.SetRotation(rotation);
    const Vector3 s{worldScale, worldScale, worldScale};
    if (t.LocalScale() != s) t.SetLocalScale(s);
    rt.AdoptTransform(Rect{});
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) {
        RootCanvas()->UpdateLayout();
        return;
    }
    // Cleared before the pass, so a MarkLayoutDirty made during it survives and the next
    // EnsureLayout runs again.
    layoutDirty = false;
    layoutFrame = Ctx().time.FrameCount();
    GameObject& go = GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    RectTransform& rt = RectTransform::Of(go);
    DriveRoot(rt);
    const Rect rect = rt.ComputeRect(rt.ParentRect());
    if (auto* group = go.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(rect);
    for (Transform* child : GetTransform().Children())
        LayoutNode(child->GetGameObject(), rect);
}

void Canvas::EnsureLayout() {
    Canvas* root = RootCanvas();
    if (root->layoutDirty || root->layoutFrame != Ctx().time.FrameCount()) root->UpdateLayout();
}

void Canvas::LayoutNode(GameObject& object, const Rect& parentRect) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    Rect rect;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        auto* group = object.GetComponent<LayoutGroup>();
        if (group && !group->Enabled()) group = nullptr;
        // The order matters: the fitter and ScaleToFit run before ComputeRect, so the group and
        // the children work from the resulting rectangle.
        if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
            fitter->Fit(*rt, parentRect, group);
        rt->Sync(parentRect);
        if (auto* fit = object.GetComponent<ScaleToFit>(); fit && fit->Enabled()) fit->Fit(*rt, parentRect);
        rect = rt->ComputeRect(parentRect);
        if (group) group->Arrange(rect);
    }
    for (Transform* child : object.GetTransform().Children())
        LayoutNode(child->GetGameObject(), rect);
}

} // namespace Engine
