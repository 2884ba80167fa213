#pragma once

// Internal to the physics layer (includes Bullet): not for the game.

#include "engine/core/ObjectArena.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Rigidbody;
struct ColliderProxy;

// The physics layer's record of one registered Rigidbody. Only a dynamic body has a Bullet rigid body,
// whose compound shape holds the body's non-trigger colliders (`children`, in sequence order).
struct BodyProxy {
    // Allocated beside the body's own objects, created just before it (see ObjectArena).
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectArena::Free(p, bytes); }

    Rigidbody* rigidbody = nullptr; // valid while registered
    std::uint64_t sequence = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> children;
    std::vector<ColliderProxy*> attached; // every collider attached to it, children included
    std::uint32_t buildVersion = 0;
    std::uint32_t writtenStamp = 0; // the transform's stamp after the last pose write-back
    int layer = 0;
    bool dynamic = false;
    bool rebuild = true;
};

} // namespace Engine
