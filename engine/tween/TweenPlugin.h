#pragma once

namespace Engine {

// The value side of a tween: reads its start value when the tween starts and writes the eased value
// at every step. The timing side (delay, loops, ease, callbacks) is the manager's.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start value (once, when the tween starts after its delay) and fixes the end value.
    virtual void Startup(bool relative) = 0;
    // Turns the tween around: it will run from its end value (or current + end value, when relative)
    // to the current value, and the from value is written at once.
    virtual void MakeFrom(bool relative) = 0;
    // Writes the value at the eased fraction; `loopIndex` is the number of whole changes to add first
    // (incremental loops; 0 otherwise).
    virtual void Apply(float eased, int loopIndex, bool snapping) = 0;
};

} // namespace Engine
