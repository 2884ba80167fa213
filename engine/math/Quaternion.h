/*
 * Represents rotations as quaternions and converts them from and to axis-angle, Euler angles and
 * look directions. Products and vector rotation are plain algebra that assumes unit length; the
 * builders and the blends return unit results, while repeated products drift and need Normalized.
 * Since q and -q are the same rotation, Angle and SlerpUnclamped treat the sign of the dot product
 * specially, and Slerp and RotateTowards build on those two.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine {

// Unit quaternion rotation. Euler angles are in degrees, applied in the order Z, then X, then Y
// (roll, pitch, yaw), with +Y up, +Z forward and +X right (a left-handed frame).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Composes rotations right to left: `(a * b) * v` equals `a * (b * v)`, so `b` turns the
    // vector first.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q×v) + 2q×(q×v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // The conjugate undoes a rotation only at unit length; otherwise the result would still need
    // dividing by the squared length.
    static constexpr Quaternion Inverse(Quaternion q) { return q.Conjugate(); }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-8f) return Identity();
        return {x / m, y / m, z / m, w / m};
    }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        if (n.SqrMagnitude() == 0.0f) return Identity();
        // A quaternion holds half the angle: 90 degrees about Y gives h = 45 degrees and (0,
        // 0.707, 0, 0.707).
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
               AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        // Inverse of Y * X * Z composition.
        Vector3 f = *this * Vector3::Forward();
        Vector3 u = *this * Vector3::Up();
        // Pitch alone moves the forward axis off the horizontal, and a positive pitch tips it
        // down, hence the minus sign.
        float sinX = -f.y;
        // Rounding can carry the value just past 1, where asin gives NaN.
        sinX = std::clamp(sinX, -1.0f, 1.0f);
        float ex = std::asin(sinX);
        float ey, ez;
        // Near 90 degrees of pitch (beyond about 89.2) yaw and roll turn about the same axis and
        // can't be told apart. The other branch then gives the whole turn to yaw and sets roll to
        // 0.
        if (std::fabs(sinX) < 0.9999f) {
            ey = std::atan2(f.x, f.z);
            Vector3 r = *this * Vector3::Right();
            ez = std::atan2(r.y, u.y);
        } else {
            Vector3 r = *this * Vector3::Right();
            ey = std::atan2(-r.z, r.x);
            ez = 0.0f;
        }
        auto wrap = [](float rad) {
            float d = rad * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back
            // to 0. An angle of -30 comes out as 330.
            if (d >= 360.0f) d -= 360.0f;
            return d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    // A rotation whose forward axis looks along `forward` with its up axis as close to `up` as possible.
    // A zero `forward` gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
        Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() == 0.0f) return Identity();
        Vector3 r = Vector3::Cross(up, f);
        // A zero `up` lands here too, as its cross product is also zero.
        if (r.SqrMagnitude() < 1e-10f) {
            // Forward parallel to up: pick any perpendicular right axis.
            r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f);
        }
        r = r.Normalized();
        // Already unit length, because `f` and `r` are perpendicular unit vectors.
        Vector3 u = Vector3::Cross(f, r);
        // Rotation matrix columns r, u, f to quaternion.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quaternion q;
        // Each branch solves first for a component known to be at least 0.5 in size, so `s`, four
        // times that component, stays at 2 or more and the divisions are stable. A half turn about
        // Y has trace -1 and m11 = 1 as its largest diagonal entry, giving s = 4 and (0, 1, 0, 0).
        if (trace > 0.0f) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        float d = std::fabs(Dot(a, b));
        // Rotations closer than about 0.16 degrees count as equal; RotateTowards relies on this
        // exact 0 to avoid dividing by a tiny angle.
        if (d > 1.0f - 1e-6f) return 0.0f;
        return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    }

    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float cosom = Dot(a, b);
        // Negating `b` keeps its rotation but makes the blend take the shorter way round.
        if (cosom < 0.0f) {
            cosom = -cosom;
            b = {-b.x, -b.y, -b.z, -b.w};
        }
        float s0, s1;
        // For nearly equal rotations sinom approaches 0, so a linear blend takes over. It also
        // catches a dot product rounded above 1, which acos could not take.
        if (1.0f - cosom > 1e-6f) {
            float omega = std::acos(cosom);
            float sinom = std::sin(omega);
            s0 = std::sin((1.0f - t) * omega) / sinom;
            s1 = std::sin(t * omega) / sinom;
        } else {
            s0 = 1.0f - t;
            s1 = t;
        }
        return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
            .Normalized();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        // The step as a fraction of the whole turn: 30 degrees of a 90 degree gap gives t = 1/3.
        // The cap at 1 prevents overshooting `to`.
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }
};

} // namespace Engine
