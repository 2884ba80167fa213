#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

class RectTransform;

enum class ScrollMovementType { Unrestricted, Clamped };
void EnumNames(EnumTable<ScrollMovementType>& t);

// Drags a content element inside a viewport, horizontally and/or vertically: the content follows the
// pointer 1:1 in the viewport's units. Clamped keeps the viewport covered (content smaller than the
// viewport stays inside it). The content is expected to be a child of the viewport, unrotated and
// unscaled relative to it. No inertia or elastic overshoot: a pager snaps pages itself from the drag
// events (it may implement the handlers on its own object instead of using this). The mouse wheel
// moves the content too, scrollSensitivity units a notch (a wheel turned away from the user shows what
// lies above; with only the horizontal axis on, it scrolls sideways).
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Fields(FieldTable<ScrollRect>& t);
    Handle<RectTransform> content;
    // None: this element.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    float scrollSensitivity = 60.0f;
    // The content's anchored position after every move.
    EventList<Vector2> onValueChanged;

    bool IsDragging() const { return dragging; }
    // Moves the content's anchored position to `position` on the enabled axes, clamped.
    void SetContentAnchoredPosition(Vector2 position);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* Viewport() const;
    bool LocalPoint(Vector2 screen, Vector2& local) const;
    // The correction that keeps the content covering the viewport at a proposed position.
    Vector2 ClampOffset(RectTransform& contentRect, RectTransform& view, Vector2 proposed) const;

    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStart;
};

} // namespace Engine
