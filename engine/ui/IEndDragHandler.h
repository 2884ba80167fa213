#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer dragging this object is released.
// Drag events go to the object found at the press: the first one, from the hit one upward, with
// an active and enabled IDragHandler (PointerEventData::pointerDrag).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
