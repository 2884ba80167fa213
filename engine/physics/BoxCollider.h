#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <typename T> class FieldTable;

// A box around Center() with the given full size on the object's local axes, scaled by the lossy
// scale and turned with the object.
class BoxCollider final : public Collider {
public:
    static void Fields(FieldTable<BoxCollider>& t);
    Vector3 Size() const { return size; }
    // Refused (error logged) when a component is negative or not finite.
    void SetSize(Vector3 value);

    // Half the size in world units (times the absolute lossy scale).
    Vector3 WorldHalfExtents() const;

    Engine::Bounds Bounds() const override;
    ColliderShape Shape() const override { return ColliderShape::Box; }

private:
    Vector3 size = Vector3::One();
};

} // namespace Engine
