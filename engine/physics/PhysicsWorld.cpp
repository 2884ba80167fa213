/*
 * Checks some of what callers pass in and hands the work to PhysicsWorldImpl, which holds the
 * settings, the layer matrix and the collider and body records. A value refused here is logged and
 * changes nothing. Query results come back as hits or proxies and are reduced to a bool, a single
 * hit or plain Collider pointers where the caller wants those. Registration and change notices
 * come in from the components, as Collider sends them on enable, disable and shape changes.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

PhysicsWorld::PhysicsWorld(Log& log) : impl(std::make_unique<PhysicsWorldImpl>(log)) {}
// Defined here because destroying `impl` needs the full PhysicsWorldImpl type, which this file
// includes.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}

void PhysicsWorld::SetGravity(Vector3 value) {
    if (!Finite(value)) {
        impl->log.Error("physics: gravity ({0}, {1}, {2}) rejected (not finite)", value.x, value.y, value.z);
        return;
    }
    impl->gravity = value;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Each layer is one bit of a 32-bit row, so an index outside 0 to 31 would make the shifts
    // below undefined.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        impl->log.Error("physics: layer collision ({0}, {1}) refused: layers are 0 to 31", layerA, layerB);
        return;
    }
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // Both rows are written below, so reading one half is enough: for layers 3 and 5, row 3 holds
    // bit 5 and row 5 holds bit 3. When both layers are the same, the two writes touch the same
    // bit.
    const bool was = (impl->layerMatrix[a] & bitB) != 0;
    if (collide) {
        impl->layerMatrix[a] |= bitB;
        impl->layerMatrix[b] |= bitA;
    } else {
        impl->layerMatrix[a] &= ~bitB;
        impl->layerMatrix[b] &= ~bitA;
    }
    // Pairs are filtered when they are made, so every object is put back in the broadphase.
    if (was != collide) impl->refilterAll = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // A layer out of range is answered with true and no log entry, unlike in the setter.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (impl->layerMatrix[static_cast<std::size_t>(layerA)] >> layerB & 1u) != 0;
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return impl->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool value) {
    impl->queriesHitTriggers = value;
}
bool PhysicsWorld::AutoSyncTransforms() const {
    return impl->autoSync;
}
void PhysicsWorld::SetAutoSyncTransforms(bool value) {
    impl->autoSync = value;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits = impl->Ray(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    // `hit` is written only on success, so after a miss the caller's old value is still there.
    hit = hits.front();
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                           QueryTriggers triggers) {
    // The hit is worked out and then dropped, so this form costs as much as the one that returns
    // it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers triggers) {
    // The closing true is what differs from the call in Raycast, which passes false and takes the
    // first hit.
    return impl->Ray(origin, direction, maxDistance, layerMask, triggers, true);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits =
        impl->Sweep(origin, radius, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, LayerMask layerMask,
                                                    QueryTriggers triggers) {
    return impl->Sweep(origin, radius, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        impl->log.Error("overlap sphere: radius {0} rejected (must be finite and not negative)", radius);
        return {};
    }
    // A radius of 0 is allowed and acts almost as a point: it is raised to 0.0001 so that the
    // shape keeps some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<Collider*> out;
    for (ColliderProxy* p : impl->Overlap(sphere, center, Quaternion::Identity(), layerMask, triggers))
        out.push_back(p->collider);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                LayerMask layerMask, QueryTriggers triggers) {
    // NaN compares false with `< 0`, so the finiteness test is what refuses it.
    if (!Finite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
        impl->log.Error(
            "overlap box: half extents ({0}, {1}, {2}) rejected (must be finite and not negative)",
            halfExtents.x, halfExtents.y, halfExtents.z);
        return {};
    }
    // Each half extent is raised on its own, so a flat box of (1, 0, 1) becomes (1, 0.0001, 1).
    btBoxShape box(btVector3(std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f),
                             std::max(halfExtents.z, 1e-4f)));
    std::vector<Collider*> out;
    for (ColliderProxy* p : impl->Overlap(box, center, orientation, layerMask, triggers))
        out.push_back(p->collider);
    return out;
}

std::vector<Collider*> PhysicsWorld::TriggerOverlaps(const Collider& collider) const {
    return impl->TriggerOverlaps(collider);
}

void PhysicsWorld::Step(float deltaSeconds) {
    impl->Step(deltaSeconds);
}
void PhysicsWorld::SyncTransforms() {
    impl->Sync();
}
std::size_t PhysicsWorld::ColliderCount() const {
    return impl->colliders.size();
}
std::size_t PhysicsWorld::BodyCount() const {
    return impl->bodies.size();
}

void PhysicsWorld::Register(Collider& collider) {
    impl->Register(collider);
}
// Collider's destructor passes false for `notify`, while its OnDisable leaves the argument at its
// default.
void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    impl->Unregister(collider, notify);
}
void PhysicsWorld::Register(Rigidbody& body) {
    impl->Register(body);
}
void PhysicsWorld::Unregister(Rigidbody& body) {
    impl->Unregister(body);
}
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    impl->BodyChanged(body);
}
// Collider::ShapeChanged calls this only while the collider is registered.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    impl->ColliderChanged(collider);
}
// A broadphase proxy keeps the group and mask it was created with, so a new layer needs a new
// proxy.
void PhysicsWorld::LayerChanged(GameObject& object) {
    impl->LayerChanged(object);
}
// A new parent can change which Rigidbody a collider belongs to, since AttachedRigidbody walks up
// the parents.
void PhysicsWorld::ParentChanged(GameObject& object) {
    impl->ParentChanged(object);
}

} // namespace Engine
