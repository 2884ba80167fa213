#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// One pointer (the mouse or a finger) as the event system tracks it across a gesture; handlers get
// it with every event. Positions are screen pixels (origin bottom-left, y up).
struct PointerEventData {
    // Input::MousePointerId for the mouse, else the finger id.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // The mouse wheel's notches this frame (scroll events only).
    Vector2 scrollDelta;
    // Where the press happened.
    Vector2 pressPosition;
    // The object under the pointer now, and where the press hit.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its down handler, or else the click handler above the hit).
    Handle<GameObject> pointerPress;
    // The object hit by the press, handler or not.
    Handle<GameObject> rawPointerPress;
    // The object that takes the drag events of this gesture (the drag handler above the hit).
    Handle<GameObject> pointerDrag;
    // The object the pointer is over (enter and exit events).
    Handle<GameObject> pointerEnter;
    // Between the press and the release of this pointer.
    bool pressed = false;
    bool dragging = false;
    // Cleared when a drag begins: a release then is not a click.
    bool eligibleForClick = false;
    // Set by a handler that consumed the event; reset before each event.
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

} // namespace Engine
