#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer moves during a drag of this object, starting
// right after OnBeginDrag. Drag events go to the object found at the press: the first one, from the hit one
// upward, with an active and enabled IDragHandler (PointerEventData::pointerDrag).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
