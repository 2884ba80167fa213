#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <algorithm>

namespace Engine {

// An axis-aligned box given by its centre and half size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From a centre and a full size.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // Grows the box to hold the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Inclusive of the faces.
    bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // The axis-aligned box around this box's eight corners after the transform.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out(m.MultiplyPoint3x4(center), Vector3::Zero());
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{center.x + ((i & 1) ? extents.x : -extents.x),
                                 center.y + ((i & 2) ? extents.y : -extents.y),
                                 center.z + ((i & 4) ? extents.z : -extents.z)};
            out.Encapsulate(m.MultiplyPoint3x4(corner));
        }
        return out;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
