#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

// The engine's random generator (xorshift128). Value() is in [0, 1] inclusive; Range over floats is
// inclusive at both ends; Range over ints excludes the upper bound. One per context, seeded from the
// run's seed, so a seeded run draws the same numbers every time.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    float Value();
    float Range(float minInclusive, float maxInclusive);
    // min..max−1; min when the range is empty; for min > max, a value in (max, min].
    int Range(int minInclusive, int maxExclusive);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint32_t s[4];
};

} // namespace Engine
