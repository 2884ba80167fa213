#pragma once

#include "engine/tween/TweenOps.h"

namespace Engine {

// A handle to a value tween, a transform tween or a delayed call (see TweenOps for the controls).
// Default-constructed, it refers to nothing.
class Tween : public TweenOps<Tween> {
public:
    Tween() = default;

    // Runs from the end value (current + end value when relative) back to the current value, which is
    // read now; the from value is written at once. Only before the tween has started.
    Tween& From(bool relative = false);

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* m, std::uint32_t s, std::uint32_t g) : TweenOps(m, s, g) {}
};

} // namespace Engine
