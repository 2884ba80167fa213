#pragma once

namespace Engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,     // from the start value again
    Yoyo,        // back and forth: odd loops run backward along the same curve
    Incremental, // each loop continues from where the last ended (value tweens; sequences restart)
};

} // namespace Engine
