#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

// The local axis a capsule lies along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
void EnumNames(EnumTable<CapsuleDirection>& t);

// A capsule around Center(): a cylinder of the given radius capped by two half spheres, Height() long
// from tip to tip (never shorter than the diameter). Under scale, the height follows the scale of its
// own axis and the radius the larger of the other two.
class CapsuleCollider final : public Collider {
public:
    static void Fields(FieldTable<CapsuleCollider>& t);
    float Radius() const { return radius; }
    // Refused (error logged) when negative or not finite.
    void SetRadius(float value);
    float Height() const { return height; }
    // Refused (error logged) when negative or not finite.
    void SetHeight(float value);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value);

    // Radius and tip-to-tip height in world units (height at least twice the radius).
    float WorldRadius() const;
    float WorldHeight() const;
    // The world ends of the inner segment (the centres of the two caps).
    void WorldSegment(Vector3& a, Vector3& b) const;

    Engine::Bounds Bounds() const override;
    ColliderShape Shape() const override { return ColliderShape::Capsule; }

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
};

} // namespace Engine
