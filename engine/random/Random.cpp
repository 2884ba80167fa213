/*
 * Produces a repeatable stream of numbers from four 32-bit state words. Seed fills the state,
 * NextUInt advances it by one step, and the floats, ranges and points are built on those draws.
 * Adding, removing or reordering a draw therefore shifts every later result for the same seed.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Advances x through the reference, so two calls in a row return different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = static_cast<std::uint32_t>(a);
    s[1] = static_cast<std::uint32_t>(a >> 32);
    s[2] = static_cast<std::uint32_t>(b);
    s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would make NextUInt return zero forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    // The oldest word is mixed with the newest, the others move down one place, and the result
    // becomes both the new s[3] and the return value.
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::Value() {
    // 23 random bits over 2^23 − 1, so both 0 and 1 can come up.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without using up a draw.
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) {
        // Widened to 64 bits first, since the span of two ints can overflow an int. For Range(10,
        // 13) the span is 3, and a draw of 0x80000000 gives offset 1, so 11.
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Multiply-shift maps 32 random bits onto the span without the bias of a plain modulo.
        auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
        return static_cast<int>(minInclusive + offset);
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
    // Counts down from min: Range(5, 2) yields 5, 4 or 3.
    return static_cast<int>(minInclusive - offset);
}

Vector2 Random::InsideUnitCircle() {
    float angle = Value() * 6.28318530718f;
    // The square root spreads points evenly by area: a quarter of the disc lies within half the
    // radius, and sqrt(0.25) is 0.5.
    float r = std::sqrt(Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::OnUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z gives uniform points. The
    // max below stops rounding from passing a negative to sqrt.
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 6.28318530718f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root keeps the density even: 0.125
    // maps to radius 0.5.
    return OnUnitSphere() * std::cbrt(Value());
}

} // namespace Engine
