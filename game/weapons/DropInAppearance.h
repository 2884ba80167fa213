#pragma once

#include "engine/tween/Ease.h"

#include <functional>

namespace Engine {
class Transform;
}

namespace Weapons {

// How a freshly mounted weapon enters its stand: its scale drops to zero and it is lifted 15 units,
// then over 0.25 s it moves back down the 15 units and scales back to the size it had, both linear.
class DropInAppearance {
public:
    static constexpr float Lift = 15.0f;
    static constexpr float Duration = 0.25f;

    // `onScaled` runs when the scaling ends (not at all if the weapon is destroyed before). Both
    // tweens use `ease` (the dragon drops in with the tweening library's default ease).
    static void Play(Engine::Transform& weapon, std::function<void()> onScaled = {},
                     Engine::Ease ease = Engine::Ease::Linear);
};

} // namespace Weapons
