#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

class GameObject;
class Transform;

// One hit of a ray or sphere cast. The collider is held by handle: a kept hit reads an empty
// collider once that collider is freed.
struct RaycastHit {
    Vector3 point;         // world point of the hit (zero for a cast that starts inside the collider)
    Vector3 normal;        // world surface normal at the hit, unit length
    float distance = 0.0f; // along the cast from its origin
    Handle<Collider> collider;

    // The hit collider's object and transform, or nullptr once it is gone.
    GameObject* GetGameObject() const {
        Collider* c = collider.Get();
        return c ? &c->GetGameObject() : nullptr;
    }
    Transform* GetTransform() const {
        Collider* c = collider.Get();
        return c ? &c->GetTransform() : nullptr;
    }
};

} // namespace Engine
