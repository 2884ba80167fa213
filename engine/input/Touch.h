#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// Began in the frame the finger lands, Ended or Canceled in the frame it lifts (the touch is gone the
// frame after), Moved in a frame its position changed, Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as Update sees it this frame. Positions are screen pixels, origin at the
// bottom-left corner, y up (the camera's convention).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    // Where the finger landed.
    Vector2 pressPosition;
};

} // namespace Engine
