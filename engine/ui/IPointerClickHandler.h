#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer goes down and up on this object with no drag
// begun in between. The event bubbles: it goes to the first object, from the hit one upward, with an active
// and enabled component implementing this (to every such component on that object).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Engine
