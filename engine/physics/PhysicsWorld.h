#pragma once

#include "engine/core/Layers.h"
#include "engine/core/SceneObserver.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Log;
class PhysicsWorldImpl;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggers {
    UseGlobal, // the world's QueriesHitTriggers setting (true unless changed)
    Collide,
    Ignore,
};

// The physics service of a context: a rigid-body world (gravity (0, -9.81, 0)) stepped once per
// fixed step, the colliders and rigid bodies of the scene, the layer collision matrix, trigger
// callbacks and the ray, sphere and overlap queries. Built on Bullet, whose headers stay inside the
// engine.
//
// A physics step, in order: every collider and kinematic body whose transform changed (ChangeStamp)
// or whose values changed is moved to its transform; dynamic bodies moved by code are teleported;
// the world is simulated for the fixed step; dynamic bodies write their pose to their Transform;
// trigger enters and exits are delivered.
//
// Which pairs meet: two colliders interact only if their layers collide in the matrix (default: all)
// and they belong neither to the same object nor to the same rigid body. A trigger overlaps any other
// collider, trigger or not, with or without rigid bodies on either side (so static and kinematic
// triggers see each other). Two non-trigger colliders make contact only when one of them is on a
// dynamic body.
//
// Triggers: after the simulation, the overlaps of the step are compared with those of the previous
// step. Exits are delivered first, then enters, each in the order of the pair's colliders by
// (object sequence, collider sequence); for a pair (a, b), every component of a's object gets
// OnTriggerEnter(b), then every component of b's object gets OnTriggerEnter(a). Components get them
// whether enabled or not, but only while their object is active and neither is being destroyed.
// An overlap ends (OnTriggerExit) when the shapes part, when either collider is marked for
// destruction (at the next step), or at once when either collider is disabled, its object deactivated,
// or it is freed. An enter whose collider was destroyed or disabled by an earlier callback of the same
// step is dropped, and then no exit follows. Overlaps are tested with the poses synced at the start of
// the step (dynamic bodies: their pose before the step's motion).
//
// Queries see every enabled collider on an active object that is not being destroyed, whose object's
// layer is in the mask. Unless SetAutoSyncTransforms(false), a query first moves the colliders whose
// transforms changed since the last step (a scan of the colliders' change stamps, O(colliders)).
// Results of several colliders come in a deterministic order. Raw collider pointers in a result are
// valid until the end of the frame's destruction.
class PhysicsWorld final : public SceneObserver {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const;
    void SetGravity(Vector3 value);

    // The layer collision matrix, symmetric. Out-of-range layers are refused with an error.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    bool AutoSyncTransforms() const;
    void SetAutoSyncTransforms(bool value);

    // The nearest hit along the ray within maxDistance; a ray starting inside a collider does not hit
    // that collider. A zero direction or a non-positive distance hits nothing.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                 LayerMask layerMask = LayerMask::Everything(),
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                 LayerMask layerMask = LayerMask::Everything(),
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                 LayerMask layerMask = LayerMask::Everything(),
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray hits (one hit per collider), nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                       LayerMask layerMask = LayerMask::Everything(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Sweeps a sphere of the radius from origin along direction; the nearest hit. Colliders that the
    // sphere already overlaps at the origin are not hit.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance = Infinity, LayerMask layerMask = LayerMask::Everything(),
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the swept sphere touches, nearest first. Colliders already overlapping at the origin
    // come first with distance 0, point zero and the normal opposite to the direction.
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = Infinity,
                                          LayerMask layerMask = LayerMask::Everything(),
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);

    // The colliders overlapping the sphere or the box (half extents, turned by orientation), by
    // (object sequence, collider sequence).
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         LayerMask layerMask = LayerMask::Everything(),
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                      Quaternion orientation = Quaternion::Identity(),
                                      LayerMask layerMask = LayerMask::Everything(),
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    // The colliders a collider overlaps as of the last step's trigger pass (its entered, not yet
    // exited partners), in pair order; empty for a collider without trigger overlaps. Lets a component
    // act every step while something stays inside its trigger.
    std::vector<Collider*> TriggerOverlaps(const Collider& collider) const;

    // The physics step: called by the context once per fixed step.
    void Step(float deltaSeconds);
    // Moves colliders and bodies to their transforms now (what a step and, with auto sync, a query do).
    void SyncTransforms();

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // Called by the components themselves.
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool notify = true);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A value the step reads from a registered body changed (mass, kind).
    void BodyChanged(Rigidbody& body);
    // A value the step reads from a registered collider changed (shape, centre, trigger flag).
    void ColliderChanged(Collider& collider);
    // Told by the context's world. Until one of these or the calls above names a collider or a
    // body, the step reads only its transform's change stamp (and a kinematic body not even that).
    void LayerChanged(GameObject& object) override;
    void ParentChanged(GameObject& object) override;

private:
    std::unique_ptr<PhysicsWorldImpl> impl;
};

} // namespace Engine
