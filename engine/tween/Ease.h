#pragma once

namespace Engine {

// The easing curves of tweens: each maps a tween's time fraction t in [0, 1] to its value fraction.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1; Back and Elastic overshoot in
// between. A new tween's ease is the manager's default ease (OutQuad unless changed); a new sequence's
// is Linear, so that its items keep their own timing unless the sequence is eased on purpose.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve's value at t. Back uses the usual overshoot of 1.70158; Elastic an amplitude of 1 and a
// period of 0.3 of the duration.
float EvaluateEase(Ease ease, float t);

// from + (to - from) * ease(t): the value an eased tween from `from` to `to` has at fraction t.
float EasedValue(float from, float to, float t, Ease ease);

} // namespace Engine
