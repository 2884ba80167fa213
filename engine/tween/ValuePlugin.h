#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenPlugin.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Engine {

// Value arithmetic of the tweenable types. Additive types (float, Vector2, Vector3, Color) move along
// start + (end - start) * (loops + t); quaternions slerp (unclamped, so overshooting eases overshoot the
// angle) and a relative quaternion end is applied on top of the start. Snapping rounds float and
// vector components to whole numbers; colours and rotations are not snapped.
namespace TweenMath {

template <typename T> T Add(const T& a, const T& b) {
    return a + b;
}
inline Quaternion Add(const Quaternion& a, const Quaternion& b) {
    return a * b;
}

template <typename T> T Value(const T& start, const T& end, float t, int loopIndex) {
    return start + (end - start) * (static_cast<float>(loopIndex) + t);
}
inline Quaternion Value(const Quaternion& start, const Quaternion& end, float t, int) {
    return Quaternion::SlerpUnclamped(start, end, t);
}

inline float Snap(float v) {
    return std::round(v);
}
inline Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
inline Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
inline Color Snap(Color v) {
    return v;
}
inline Quaternion Snap(Quaternion v) {
    return v;
}

} // namespace TweenMath

// A tween of one value of type T through a getter and a setter. The getter is read once, when the
// tween starts (or when From() turns it around); the setter is called at every step. The end value is
// either fixed, or computed from the start value when the tween starts (endAtStart).
template <typename T> class ValuePlugin final : public TweenPlugin {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EndAtStart = std::function<T(T start)>;

    ValuePlugin(Getter getterIn, Setter setterIn, T endValueIn, EndAtStart endAtStartIn = {})
        : getter(std::move(getterIn)), setter(std::move(setterIn)), endAtStart(std::move(endAtStartIn)),
          endValue(endValueIn) {}

    void Startup(bool relative) override {
        if (turned) return;
        start = getter();
        if (endAtStart) {
            end = endAtStart(start);
            return;
        }
        end = relative ? TweenMath::Add(start, endValue) : endValue;
    }

    void MakeFrom(bool relative) override {
        const T current = getter();
        start = relative ? TweenMath::Add(current, endValue) : endValue;
        end = current;
        turned = true;
        setter(start);
    }

    void Apply(float eased, int loopIndex, bool snapping) override {
        T v = TweenMath::Value(start, end, eased, loopIndex);
        if (snapping) v = TweenMath::Snap(v);
        setter(v);
    }

private:
    Getter getter;
    Setter setter;
    EndAtStart endAtStart;
    T endValue;
    T start{};
    T end{};
    bool turned = false;
};

} // namespace Engine
