/*
 * Computes interface rectangles from anchors, pivot and size, and keeps each element's anchored
 * position in step with its Transform. Rectangles are never stored: a request climbs to the
 * topmost parent and works back down. Positions are reconciled by comparing the field, the
 * Transform and the anchor reference with the values remembered at the last sync, parents before
 * children. Changes made through the setters also mark the root canvas for another layout pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace Engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    // Recursive through ParentRect, which calls GetRect on the parent, until an element has no
    // parent RectTransform and the empty rectangle ends the climb.
    return ComputeRect(ParentRect());
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    // With a parent 200 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 200 * 1 - 20 =
    // 180; a pivot of 0.5 then puts the left edge at -90.
    const Vector2 size{parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentRect.x + parentRect.width * fx, parentRect.y + parentRect.height * fy};
}

void RectTransform::Sync(const Rect& parentRect) {
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    const Vector2 localXY{local.x, local.y};
    const Vector2 reference = AnchorReference(parentRect);
    // This case is tested first, so if the parent rectangle changed as well, the moved Transform
    // stays put and anchoredPosition absorbs the new reference. The synced check matters because
    // the remembered values mean nothing before the first sync.
    if (synced && anchoredPosition == syncedAnchored && localXY != syncedLocal) {
        // Moved through the Transform: the Transform is the truth.
        anchoredPosition = localXY - reference;
    } else if (!synced || anchoredPosition != syncedAnchored || reference != syncedReference) {
        const Vector2 target = reference + anchoredPosition;
        if (target != localXY) t.SetLocalPosition({target.x, target.y, local.z});
    }
    // Read back after a possible move, so the remembered position is what the Transform reports
    // and the next sync does not mistake a difference for an outside move.
    const Vector3 after = t.LocalPosition();
    synced = true;
    syncedAnchored = anchoredPosition;
    syncedLocal = {after.x, after.y};
    syncedReference = reference;
}

void RectTransform::AdoptTransform(const Rect& parentRect) {
    const Vector3 local = GetTransform().LocalPosition();
    const Vector2 reference = AnchorReference(parentRect);
    // Only the field changes here, even if it was written since the last sync; refreshing the
    // remembered values keeps the next Sync from moving the Transform back.
    anchoredPosition = Vector2{local.x, local.y} - reference;
    synced = true;
    syncedAnchored = anchoredPosition;
    syncedLocal = {local.x, local.y};
    syncedReference = reference;
}

void RectTransform::SyncChain() {
    // Root first, so each level's Transform is placed before its children's world values are read.
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->ParentRectTransform())
        chain.push_back(r);
    Rect parentRect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Sync(parentRect);
        // Handing each rectangle down to the next level avoids a GetRect climb per element, which
        // would make the walk quadratic in depth.
        parentRect = (*it)->ComputeRect(parentRect);
    }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

Rect RectTransform::GetCanvasRect() {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    Canvas* root = GetRootCanvas();
    const Transform* space = root ? &root->GetTransform() : nullptr;
    // Inverted bounds, so the first corner replaces both. All four corners are needed because a
    // rotated element can have its extremes at any of them.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector3 c : corners) {
        const Vector3 p = space ? space->InverseTransformPoint(c) : c;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    SyncChain();
    MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    // No sync is needed: size plays no part in AnchorReference, so this element's own position
    // holds. Children anchored to it move at their next sync.
    MarkLayoutDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    SyncChain();
    MarkLayoutDirty();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    SyncChain();
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    // ComputeRect solved for sizeDelta: a size of 150 under a parent 200 wide with anchors 0 to 1
    // gives 150 - 200 = -50. The result holds only for the current parent size.
    if (axis == 0)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    MarkLayoutDirty();
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* c = GetCanvas();
    return c ? c->RootCanvas() : nullptr;
}

void RectTransform::MarkLayoutDirty() const {
    if (Canvas* root = GetRootCanvas()) root->MarkLayoutDirty();
}

} // namespace Engine
