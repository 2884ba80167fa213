/*
 * Tells whether a normalised point is covered by a partial fill. IsFilledAt settles unfilled types
 * and the extremes first; the linear methods then compare one coordinate, and the radial ones
 * compare the angle swept from a start direction with the filled share of 90, 180 or 360 degrees.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
// The angle in degrees from direction a to direction d, turning clockwise or not, in [0, 360).
float SweepAngle(Vector2 a, Vector2 d, bool clockwise) {
    const float cross = a.x * d.y - a.y * d.x; // > 0: d lies counter-clockwise of a
    // atan2 gives a signed angle, so negative results wrap by 360: from up to right is 90
    // clockwise and 270 counter-clockwise.
    float angle = std::atan2(cross, Vector2::Dot(a, d)) * Mathf::Rad2Deg;
    if (clockwise) angle = -angle;
    if (angle < 0) angle += 360.0f;
    return angle;
}

Vector2 RotateCcw(Vector2 v) {
    return {-v.y, v.x};
}
Vector2 RotateCw(Vector2 v) {
    return {v.y, -v.x};
}
} // namespace

bool Image::IsFilledAt(Vector2 uv) const {
    if (type != ImageType::Filled) return true;
    const float fill = fillAmount;
    if (fill <= 0.0f) return false;
    if (fill >= 1.0f) return true;
    const int origin = fillOrigin >= 0 && fillOrigin <= 3 ? fillOrigin : 0;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // From the right, a fill of 0.25 covers uv.x from 0.75 on.
        return origin == 1 ? uv.x >= 1.0f - fill : uv.x <= fill;
    case FillMethod::Vertical:
        return origin == 1 ? uv.y >= 1.0f - fill : uv.y <= fill;
    case FillMethod::Radial90: {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The clockwise sweep starts along this edge of the corner and ends along the other.
        static constexpr Vector2 cwStart[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // A counter-clockwise sweep starts along the corner's other edge: at bottom-left, up
        // becomes right.
        const Vector2 start = fillClockwise ? cwStart[origin] : RotateCw(cwStart[origin]);
        const Vector2 d = uv - corners[origin];
        // The pivot itself has no direction to measure, so it counts as filled.
        if (d.SqrMagnitude() < 1e-12f) return true;
        return SweepAngle(start, d, fillClockwise) <= fill * 90.0f;
    }
    case FillMethod::Radial180: {
        static constexpr Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr Vector2 inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // From the bottom edge, a clockwise sweep starts at the left and passes up to the right.
        const Vector2 start = fillClockwise ? RotateCcw(inward[origin]) : RotateCw(inward[origin]);
        const Vector2 d = uv - pivots[origin];
        if (d.SqrMagnitude() < 1e-12f) return true;
        return SweepAngle(start, d, fillClockwise) <= fill * 180.0f;
    }
    case FillMethod::Radial360: {
        static constexpr Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const Vector2 d = uv - Vector2{0.5f, 0.5f};
        if (d.SqrMagnitude() < 1e-12f) return true;
        // Origin 0 clockwise at 0.25 covers the lower-left quarter.
        return SweepAngle(starts[origin], d, fillClockwise) <= fill * 360.0f;
    }
    }
    return true;
}

} // namespace Engine
