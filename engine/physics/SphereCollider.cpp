/*
 * Sizes a sphere in world space by its largest absolute axis scale, so a mirrored (negative) axis
 * still gives a positive radius: 0.5 under (1, -3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float value) {
    SetShapeSize("radius", radius, value);
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Engine::Bounds SphereCollider::Bounds() const {
    const float r = WorldRadius();
    // The Bounds constructor takes a full size, hence twice the radius.
    return Engine::Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

} // namespace Engine
