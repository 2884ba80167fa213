/*
 * Scales a capsule to world units and builds its inner segment and bounding box from that.
 * WorldSegment and Bounds both rest on WorldRadius and WorldHeight, so the scaling rule lives in
 * those two.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

namespace {
Vector3 AxisVector(CapsuleDirection d) {
    switch (d) {
    case CapsuleDirection::X:
        return Vector3::Right();
    case CapsuleDirection::Y:
        return Vector3::Up();
    case CapsuleDirection::Z:
        return Vector3::Forward();
    }
    return Vector3::Up();
}
} // namespace

void CapsuleCollider::SetRadius(float value) {
    SetShapeSize("radius", radius, value);
}

void CapsuleCollider::SetHeight(float value) {
    SetShapeSize("height", height, value);
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    if (direction == value) return;
    direction = value;
    ShapeChanged();
}

float CapsuleCollider::WorldRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    // The enum's values double as component indices, so X, Y and Z must stay 0, 1 and 2.
    const int axis = static_cast<int>(direction);
    float m = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) m = std::max(m, std::fabs(s[i]));
    return radius * m;
}

float CapsuleCollider::WorldHeight() const {
    const Vector3 s = GetTransform().LossyScale();
    // A capsule flattened along its axis stops at the diameter: radius 0.5 and height 2 along Y
    // under scale (1, 0.1, 1) would be 0.2 high, so 1 is returned.
    return std::max(height * std::fabs(s[static_cast<int>(direction)]), 2.0f * WorldRadius());
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    const Vector3 axis = GetTransform().Rotation() * AxisVector(direction);
    // Zero when the height equals the diameter, which puts both ends on the centre; world radius 1
    // and height 6 give 2.
    const float half = WorldHeight() * 0.5f - WorldRadius();
    const Vector3 c = WorldCenter();
    a = c - axis * half;
    b = c + axis * half;
}

Engine::Bounds CapsuleCollider::Bounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = WorldRadius();
    Engine::Bounds out;
    out.SetMinMax(Vector3::Min(a, b) - Vector3(r, r, r), Vector3::Max(a, b) + Vector3(r, r, r));
    return out;
}

} // namespace Engine
