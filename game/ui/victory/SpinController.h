#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {
class Button;
class Text;
class Transform;
} // namespace Engine

namespace UI {
class RewardedButton;
}

namespace UI::VictoryUI {

// The money spin: an arrow swinging back and forth over a dial of multipliers, ×2 at the ends, ×1.5
// between, ×3 in the middle. The offered money (the base prize times the multiplier under the arrow,
// lifted to a multiple of ten) is shown on the spin's rewarded button. A tap on that button freezes
// the arrow, so the ad's result pays what the player saw when tapping.
//
// Idle → Spin (the arrow swings, the button follows the ad's availability) → the button's tap (the
// arrow stops) → OnSpinButtonPress with the ad's result: pays when watched, then the next level
// loads (without an interstitial after a watched ad). The result is taken once.
class SpinController : public Engine::Component {
public:
    // Seconds of one swing from the arrow's rest to the far end.
    static constexpr float SwingSeconds = 1.5f;

    Engine::Handle<Engine::Transform> arrow;
    Engine::Handle<Engine::Text> buttonText;
    // The money offered at the arrow's current phase.
    float money = 0.0f;
    Engine::Tween m_spinTween;
    // The phase of the current swing, 0..1.
    float spin = 0.0f;
    float multiplier = 2.0f;
    Engine::Handle<Engine::Button> continueButton;
    Engine::Handle<RewardedButton> spinButton;

    // Asked before the ad's result is taken; false leaves the result unpaid (the owner of the panel
    // has already left it by another way). Unset: the first result is taken.
    std::function<bool()> canLeave;

    // The multiplier of the dial at a phase 0..1.
    static float MultiplierAt(float phase);

    void Spin(float baseMoney);
    void OnSpinButtonPress(bool isWatched);
    void StopSpinning();

    void Awake() override;

    static void Fields(Engine::FieldTable<SpinController>& t);

private:
    void OnPhase(float phase);

    float baseMoney = 0.0f;
    bool resultTaken = false;
};

} // namespace UI::VictoryUI
