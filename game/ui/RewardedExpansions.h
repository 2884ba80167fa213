#pragma once

namespace Engine {
class Transform;
}

namespace UI {

class RewardedButton;

// Lookups of rewarded buttons inside windows.
class RewardedExpansions {
public:
    // The first RewardedButton on the transform or below it (depth first, active objects only), or
    // nullptr.
    static RewardedButton* FindRewardedButton(Engine::Transform& transform);
};

} // namespace UI
