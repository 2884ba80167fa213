#pragma once

// Internal to the physics layer (includes Bullet): not for the game.

#include "engine/core/ObjectArena.h"
#include "engine/math/Vector3.h"

#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Transform;
struct BodyProxy;

// The physics layer's record of one registered collider. A collider is either its own Bullet object
// (static, kinematic or trigger) or a child of its dynamic body's compound shape (then `object` is
// null and `body` builds it).
struct ColliderProxy {
    // Allocated beside the collider's own objects, created just before it (see ObjectArena).
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectArena::Free(p, bytes); }

    Collider* collider = nullptr; // valid while registered: unregistered in OnDisable, before it is freed
    const Transform* transform = nullptr; // the collider's
    std::uint64_t objectSequence = 0;
    std::uint64_t sequence = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeDims;         // the world dimensions `shape` was built with (radius/half extents, height)
    BodyProxy* body = nullptr; // attached rigid body, of any kind
    int childIndex = -1;       // index in the body's compound, or -1
    std::uint32_t stamp = 0;
    std::uint32_t shapeVersion = 0;
    int layer = 0;
    bool trigger = false;
    bool posed = false;      // stamp and shapeVersion have been read once
    bool attachDirty = true; // the attached body must be looked up again
    bool stale = false;      // its layer, trigger flag or shape changed: read them again
    bool inWorld = false;
    std::vector<ColliderProxy*> partners; // current trigger pairs
};

} // namespace Engine
