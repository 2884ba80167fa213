#pragma once

// Internal to the physics layer (includes Bullet): not for the game.

#include "engine/core/ObjectArena.h"
#include "engine/math/Quaternion.h"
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
//
// A moved collider whose own object lies in a layer tree of the broadphase (a crowd's) may be moved
// without touching its Bullet object: while its box, computed here from its transform, stays inside
// the box its tree keeps for it, the broadphase would change nothing. The pose then waits in the
// record (`posePending`) until a pair's narrow phase or a query reaches the object. The fields such a
// sync reads come first, together.
struct ColliderProxy {
    // Allocated beside the collider's own objects, created just before it (see ObjectArena).
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectArena::Free(p, bytes); }

    const Transform* transform = nullptr; // the collider's
    std::unique_ptr<btCollisionObject> object;
    std::uint32_t stamp = 0;
    bool posed = false;      // stamp and shapeVersion have been read once
    bool attachDirty = true; // the attached body must be looked up again
    bool stale = false;      // its layer, trigger flag or shape changed: read them again
    bool inWorld = false;
    bool deferrable = false;  // the object is in a layer tree, whose box for it is treeMin, treeMax
    bool posePending = false; // the object's pose is pendingPosition, pendingRotation
    bool round = false;       // the shape's box does not turn with it (a sphere)
    Vector3 center;           // the collider's centre and its transform's lossy scale, as last read
    Vector3 scale;
    Vector3 reach; // the half size of the shape's box before it turns
    Vector3 treeMin, treeMax;
    Vector3 pendingPosition;
    Quaternion pendingRotation;

    Collider* collider = nullptr; // valid while registered: unregistered in OnDisable, before it is freed
    std::uint64_t objectSequence = 0;
    std::uint64_t sequence = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeDims;         // the world dimensions `shape` was built with (radius/half extents, height)
    BodyProxy* body = nullptr; // attached rigid body, of any kind
    int childIndex = -1;       // index in the body's compound, or -1
    std::uint32_t shapeVersion = 0;
    int layer = 0;
    bool trigger = false;
    std::vector<ColliderProxy*> partners; // current trigger pairs
};

} // namespace Engine
