/*
 * Turns drags and wheel notches into a proposed anchored position; both end in
 * SetContentAnchoredPosition, which ignores disabled axes, clamps, and fires onValueChanged only
 * when the content moves. A drag stores the press point and the content's position at its start,
 * and each move is worked out from that pair, so clamping one move adds no error to the next. The
 * dragging flag is set once both are stored, and OnDrag does nothing without it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
    RectTransform* view = Viewport();
    if (!view) return false;
    Canvas* canvas = view->GetCanvas();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, screen, canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    // From the press, not from where the threshold was crossed: the content follows the finger exactly.
    if (!LocalPoint(eventData.pressPosition, pointerStartLocal)) return;
    c->SyncChain();
    contentStart = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!LocalPoint(eventData.position, local)) return;
    // Press at x 10, content at 50, pointer now at 35: the proposal is 75.
    SetContentAnchoredPosition(contentStart + (local - pointerStartLocal));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    // A wheel move during a drag would be overwritten by the next OnDrag, which starts from
    // contentStart.
    if (!c || !IsActiveAndEnabled() || dragging) return;
    c->SyncChain();
    Vector2 delta = eventData.scrollDelta;
    // One notch of y = 1 becomes x = -1, which at sensitivity 60 moves the content 60 to the
    // right.
    if (!vertical && delta.x == 0.0f) delta.x = -delta.y;
    Vector2 target = c->anchoredPosition;
    target.x -= delta.x * scrollSensitivity;
    target.y -= delta.y * scrollSensitivity;
    SetContentAnchoredPosition(target);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    RectTransform* view = Viewport();
    if (!c || !view) return;
    c->SyncChain();
    // Starts from the current position so that a disabled axis keeps its value.
    Vector2 target = c->anchoredPosition;
    if (horizontal) target.x = position.x;
    if (vertical) target.y = position.y;
    if (movementType == ScrollMovementType::Clamped) target += ClampOffset(*c, *view, target);
    if (target == c->anchoredPosition) return;
    c->SetAnchoredPosition(target);
    onValueChanged.Invoke(target);
}

Vector2 ScrollRect::ClampOffset(RectTransform& contentRect, RectTransform& view, Vector2 proposed) const {
    // The content's bounds in the viewport's space, shifted to the proposed position.
    const auto corners = contentRect.GetWorldCorners();
    const Transform& vt = view.GetTransform();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        const Vector3 p = vt.InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The corners were measured where the content is now, so the bounds move by the same step as
    // the anchored position.
    const Vector2 shift = proposed - contentRect.anchoredPosition;
    lo += shift;
    hi += shift;
    const Rect viewRect = view.GetRect();
    const Vector2 viewMin = viewRect.Min(), viewMax = viewRect.Max();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float mn = axis == 0 ? lo.x : lo.y, mx = axis == 0 ? hi.x : hi.y;
        const float vMin = axis == 0 ? viewMin.x : viewMin.y, vMax = axis == 0 ? viewMax.x : viewMax.y;
        // Content smaller than the view counts as view-sized around its pivot, so it stays inside.
        const float missing = (vMax - vMin) - (mx - mn);
        // View 0..100, content 20..60, pivot 0.5: 60 is missing, the bounds widen to -10..90, and
        // the offset of 10 puts the content at 30..70.
        if (missing > 0) {
            const float p = axis == 0 ? contentRect.pivot.x : contentRect.pivot.y;
            mn -= missing * p;
            mx += missing * (1 - p);
        }
        float o = 0;
        // View 0..100, content 20..220: the offset is -20, closing the gap at the low edge. Gaps
        // up to 0.001 are left alone.
        if (vMin - mn < -0.001f)
            o = vMin - mn;
        else if (vMax - mx > 0.001f)
            o = vMax - mx;
        (axis == 0 ? offset.x : offset.y) = o;
    }
    return offset;
}

} // namespace Engine
