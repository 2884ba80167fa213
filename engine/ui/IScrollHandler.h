#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants the mouse wheel while the mouse is over this object. The
// event bubbles like a click: it goes to the first object, from the hit one upward, with an active
// and enabled component implementing this. The wheel's notches are in eventData.scrollDelta.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace Engine
