#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <typename T> class FieldTable;

// A sphere around Center(). Under a non-uniform scale the radius grows by the largest axis scale.
class SphereCollider final : public Collider {
public:
    static void Fields(FieldTable<SphereCollider>& t);
    float Radius() const { return radius; }
    // Refused (error logged) when negative or not finite.
    void SetRadius(float value);

    // The radius in world units: Radius() times the largest absolute axis of the lossy scale.
    float WorldRadius() const;

    Engine::Bounds Bounds() const override;
    ColliderShape Shape() const override { return ColliderShape::Sphere; }

private:
    float radius = 0.5f;
};

} // namespace Engine
