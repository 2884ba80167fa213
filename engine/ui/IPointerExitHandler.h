#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer leaves this object and its children.
// Sent to every object between the new (or old) hovered object and the first ancestor shared with the
// old (or new) one; for fingers, while pressed.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace Engine
