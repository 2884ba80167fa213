#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

#include <array>

namespace Engine {

template <typename T> class FieldTable;

class Canvas;

// The rectangle of an interface element, a component beside its Transform. The Transform stays the
// hierarchy and carries the element's rotation, scale and position; the fields here say where the
// element's pivot sits and how big it is relative to the parent's rectangle, by the usual anchor rules:
//
//   size      = parent size × (anchorMax − anchorMin) + sizeDelta
//   rect      = (−pivot × size, size), relative to the element's own pivot
//   anchorRef = parent rect min + parent size × (anchorMin + (anchorMax − anchorMin) × pivot)
//   local position (x, y) = anchorRef + anchoredPosition
//
// all in the parent's local space (a parent without a RectTransform counts as an empty rectangle at
// its origin). The rectangle is computed when asked from the fields, so it is always current.
//
// The anchored position and the Transform's local position are kept in step by Sync(): a changed
// anchoredPosition field (or moved anchors, pivot or parent rectangle) moves the Transform; a Transform
// moved by other code (a tween, the pager setting a world position) changes anchoredPosition. When
// both changed since the last sync the field wins. The event system syncs every element of an active
// canvas at the start of each frame and along every raycast; GetWorldCorners and the setters below
// sync at once. The first sync places the Transform by the fields.
class RectTransform final : public Component {
public:
    static void Fields(FieldTable<RectTransform>& t);
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;

    // The RectTransform of an object, added when it has none.
    static RectTransform& Of(GameObject& object);

    // This element's rectangle relative to its pivot, in its local (unscaled) units. O(depth).
    Rect GetRect() const;
    // The rectangle for a given parent rectangle (what GetRect computes level by level).
    Rect ComputeRect(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left, top-right,
    // bottom-right. Syncs this element and its ancestors first. O(depth).
    std::array<Vector3, 4> GetWorldCorners();
    std::array<Vector3, 4> GetLocalCorners() const;
    // The axis-aligned bounds of the corners in the local space of the root canvas (reference units).
    Rect GetCanvasRect();

    // Setters that apply to the Transform at once (the fields may also be written directly; they then
    // take effect at the next sync) and mark the canvas layout dirty.
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    // Sets the size along one axis (0 = x, 1 = y) so that the rectangle gets that size under the
    // current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Reconciles anchoredPosition with the Transform (see the class comment), given the parent's
    // rectangle. O(1).
    void Sync(const Rect& parentRect);
    // Syncs every ancestor with a RectTransform, root first, then this element. O(depth).
    void SyncChain();
    // Takes the Transform's current local position as the truth (used by what drives the Transform
    // itself, such as a root canvas).
    void AdoptTransform(const Rect& parentRect);

    // The nearest Canvas at or above this element, and the root one.
    Canvas* GetCanvas() const;
    Canvas* GetRootCanvas() const;
    // Asks the root canvas to run its layout pass again before its next raycast.
    void MarkLayoutDirty() const;

private:
    bool synced = false;
    Vector2 syncedAnchored;
    Vector2 syncedLocal;
    Vector2 syncedReference;
};

} // namespace Engine
