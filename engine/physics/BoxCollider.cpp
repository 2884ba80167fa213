/*
 * Guards the box's size and works out its world half extents and bounds from the transform afresh
 * on each call, so no cached value can go stale here.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

void BoxCollider::SetSize(Vector3 value) {
    for (int i = 0; i < 3; ++i) {
        // One bad component refuses the whole vector, so the size is never left half written.
        if (!(value[i] >= 0.0f) || !std::isfinite(value[i])) {
            RejectValue("size component", value[i]);
            return;
        }
    }
    if (size == value) return;
    size = value;
    ShapeChanged();
}

Vector3 BoxCollider::WorldHalfExtents() const {
    const Vector3 s = GetTransform().LossyScale();
    return Vector3(std::fabs(s.x) * size.x, std::fabs(s.y) * size.y, std::fabs(s.z) * size.z) * 0.5f;
}

Engine::Bounds BoxCollider::Bounds() const {
    const Vector3 h = WorldHalfExtents();
    const Quaternion q = GetTransform().Rotation();
    const Vector3 ax = q * Vector3(h.x, 0, 0), ay = q * Vector3(0, h.y, 0), az = q * Vector3(0, 0, h.z);
    // Each world axis sums the unsigned share of the three turned half axes: half extents (1, 1,
    // 1) turned 45 degrees about y reach about 1.414 on x and z.
    const Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                    std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                    std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return Engine::Bounds(WorldCenter(), e * 2.0f);
}

} // namespace Engine
