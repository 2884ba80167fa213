#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when a press on this object moves beyond the event system's
// drag threshold. Drag events go to the object found at the press: the first one, from the hit one upward,
// with an active and enabled IDragHandler (PointerEventData::pointerDrag).
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
