#pragma once

#include "engine/Context.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Base {

// Small shared routines of the game. Random choices use the engine generator of the context;
// Shuffle alone uses the separate standard-library generator.
class Helpers {
public:
    // A uniformly chosen element, or the empty value for an empty array.
    template <typename T> static T Random(Engine::Context& ctx, const std::vector<T>& items) {
        if (items.empty()) return T{};
        return items[static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(items.size())))];
    }
    // The same, reporting the chosen index in `ind` (−1 and the empty value for an empty list).
    template <typename T> static T Random(Engine::Context& ctx, const std::vector<T>& items, int& ind) {
        if (items.empty()) {
            ind = -1;
            return T{};
        }
        ind = ctx.random.Range(0, static_cast<int>(items.size()));
        return items[static_cast<std::size_t>(ind)];
    }
    // In-place Fisher-Yates from the end: while n > 1, k = draw in 0..n−1, n = n − 1, swap k and n.
    template <typename T> static void Shuffle(Engine::Context& ctx, std::vector<T>& items) {
        int n = static_cast<int>(items.size());
        while (n > 1) {
            int k = ctx.shuffleRandom.Next(n);
            --n;
            std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(n)]);
        }
    }

    // ceil(number / 10) × 10: prices and prizes go up to the next multiple of ten.
    static int PrettifyNumber(float number);
    // number ≥ start and (number − start) a multiple of period; period must be positive.
    static bool IsNumberInPeriod(int start, int period, int number);
    static Engine::Vector3 FromXYToXZ(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    // Depth-first among the descendants (the root itself is not tested); nullptr when none matches.
    static Engine::Transform* FindRecursive(Engine::Transform& transform, std::string_view name);

    // A tween of the graphic's alpha to endValue, with the graphic as its target.
    static Engine::Tween DOFadeAlpha(Engine::Graphic& graphic, float endValue, float duration);
    // A tween of the graphic's whole colour to endValue, with the graphic as its target.
    static Engine::Tween DOColorLerp(Engine::Graphic& graphic, Engine::Color endValue, float duration);

    // A sequence looping for ever, in real time: down to 0.925 of the x scale at creation in 0.25 s
    // (linear), back in 1.5 s (out-elastic), then a pause of 0.2 s. For buttons that invite a tap.
    static Engine::Sequence DOLoopedPulse(Engine::Transform& transform);
    // A jump to `endValue` like the transform jump, which also turns the object on every vertical step
    // to face away from the landing point.
    static Engine::Sequence DOJumpLookAt(Engine::Transform& transform, Engine::Vector3 endValue, float jumpPower,
                                         int numJumps, float duration, bool snapping = false);
};

} // namespace Base
