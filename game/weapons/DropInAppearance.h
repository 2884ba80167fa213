#pragma once

#include "engine/tween/Ease.h"

#include <functional>

namespace Engine {
class Transform;
}

namespace Weapons {

// How a freshly mounted weapon enters its stand: its scale drops to zero and it is lifted 15 units
// (along its parent's up axis), then over 0.25 s it moves back down to the local height it had and
// scales back to the size it had, both linear.
class DropInAppearance {
public:
    static constexpr float Lift = 15.0f;
    static constexpr float Duration = 0.25f;

    // `onScaled` runs when the scaling ends (not at all if the weapon is destroyed before). With a
    // delay both tweens wait that long (in game time) before they start; both use `ease` (the dragon
    // drops in with the tweening library's default ease).
    static void Play(Engine::Transform& weapon, std::function<void()> onScaled = {}, float delay = 0.0f,
                     Engine::Ease ease = Engine::Ease::Linear);
};

} // namespace Weapons
