#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the pointer comes over this object or one of its
// children. Sent to every object between the new (or old) hovered object and the first ancestor shared with
// the old (or new) one; for fingers, while pressed.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace Engine
