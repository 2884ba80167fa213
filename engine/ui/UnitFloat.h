#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// A float kept within 0..1 on every write (NaN reads as 0), for fields such as an image's fill amount
// whose readers rely on the clamp: adding 1 to a fill of 0.5 reads back 1. Converts to and from float
// so it reads and writes like one.
struct UnitFloat {
    constexpr UnitFloat() = default;
    UnitFloat(float v) : value(Clamp(v)) {} // NOLINT(google-explicit-constructor): stands in for a float.
    UnitFloat& operator=(float v) {
        value = Clamp(v);
        return *this;
    }
    UnitFloat& operator+=(float v) { return *this = value + v; }
    UnitFloat& operator-=(float v) { return *this = value - v; }
    operator float() const { return value; } // NOLINT(google-explicit-constructor)
    float Get() const { return value; }

    static float Clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

private:
    float value = 0.0f;
};

} // namespace Engine
