#pragma once

// Internal to the physics layer (includes Bullet): not for the game.

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <compare>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class LayeredBroadphase;
class Log;
class Rigidbody;
class World;

// The Bullet side of PhysicsWorld: the dynamics world, the proxies of colliders and bodies, their
// sync with the transforms, the trigger pairs and the queries. See PhysicsWorld for the contracts.
class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(Log& log);
    ~PhysicsWorldImpl();

    void Register(Collider& collider);
    void Unregister(Collider& collider, bool notify);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void ColliderChanged(Collider& collider);
    void LayerChanged(GameObject& object);
    void ParentChanged(GameObject& object);

    void Sync();
    void Step(float dt);

    // Whether the broadphase should make a pair of the two objects (layers, same body, triggers).
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    // The broadphase filter group and mask of an object on a layer (see PairFilter).
    static int LayerGroup(int layer);
    int LayerFilter(int layer) const;
    // The collider behind a Bullet object and (for a compound) a child index, or nullptr.
    ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether a query with this mask and trigger rule sees the collider.
    bool Accepts(const ColliderProxy& proxy, LayerMask mask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggers triggers) const {
        return triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
    }
    void QuerySync() {
        if (autoSync) Sync();
    }

    std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                QueryTriggers triggers, bool all);
    std::vector<RaycastHit> Sweep(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                  LayerMask mask, QueryTriggers triggers, bool all);
    std::vector<ColliderProxy*> Overlap(btCollisionShape& shape, Vector3 center, Quaternion orientation,
                                        LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> TriggerOverlaps(const Collider& collider) const;

    Log& log;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMatrix;
    bool queriesHitTriggers = true;
    bool autoSync = true;
    bool refilterAll = false;
    std::map<std::uint64_t, std::unique_ptr<ColliderProxy>> colliders;
    std::map<std::uint64_t, std::unique_ptr<BodyProxy>> bodies;
    // The maps' entries in the same (registration) order, as flat lists: Sync walks every collider
    // several times per step, and a list walk costs far less than a tree walk. Rebuilt when an entry
    // comes or goes.
    std::vector<ColliderProxy*> colliderList;
    std::vector<BodyProxy*> bodyList;
    bool listsDirty = true;
    void RefreshLists();
    // The bodies a sync must look at, in bodyList order: the dynamic ones and those marked for a
    // rebuild by a change of their settings or layer (a superset of those with a Bullet body, once
    // synced). A crowd's kinematic bodies are thousands of records far apart in memory; reading each
    // one's flags three times a step (the sync, before and after the step) cost more than the rest
    // of the sync.
    // Recomputed when a body comes, goes, changes or is marked or rebuilt.
    std::vector<BodyProxy*> watchedBodies;
    bool watchedDirty = true;
    void MarkRebuild(BodyProxy& body);

private:
    // A trigger pair, ordered by (object sequence, collider sequence) of its lower collider, then of
    // the other.
    struct PairKey {
        std::uint64_t objectA, colliderA, objectB, colliderB;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        ColliderProxy* a;
        ColliderProxy* b;
        bool entered = false;
    };
    struct PairEvent {
        Handle<Collider> a;
        Handle<Collider> b;
    };

    static PairKey KeyOf(const ColliderProxy& x, const ColliderProxy& y);
    ColliderProxy* Find(const Collider& collider) const;
    void ResolveAttachment(ColliderProxy& proxy);
    // Takes a collider out of its dynamic body's compound (the body is rebuilt in the same sync).
    void LeaveCompound(ColliderProxy& proxy);
    void EnsureOwnObject(ColliderProxy& proxy);
    void RemoveOwnObject(ColliderProxy& proxy);
    // Takes a collider's own object out of the world as it stands (a pose left waiting applied, as
    // it may come back), waking what rests on it.
    void TakeOutOfWorld(ColliderProxy& proxy);
    // Wakes the dynamic bodies in contact with an object about to leave the world.
    void WakeTouching(const btCollisionObject& object);
    void AddToWorld(ColliderProxy& proxy);
    void UpdateOwnObject(ColliderProxy& proxy, bool force, bool settled = false);
    // A settled collider's move that leaves its box inside its layer tree's: recorded in the proxy
    // alone (see ColliderProxy). False, with nothing changed, when it needs the full update.
    bool DeferMove(ColliderProxy& proxy);
    // Reads the box of the collider's broadphase entry in its layer tree, if it has one, after the
    // entry was made or moved.
    void RecordTreeBox(ColliderProxy& proxy);
    void RebuildBody(BodyProxy& body);
    void RemoveBodyObject(BodyProxy& body);
    void MarkSubtree(Rigidbody& body);
    void PreStep(BodyProxy& body, float dt);
    void PostStep(BodyProxy& body);
    void UpdateTriggers();
    void RemovePair(ColliderProxy& a, ColliderProxy& b);
    void Deliver(const std::vector<PairEvent>& events, bool enter);
    bool PoseOf(const Collider& collider, btTransform& out) const;
    bool ClipToWorld(Vector3 origin, Vector3 direction, float maxDistance, float inflate,
                     float& length) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<LayeredBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::map<PairKey, Pair> pairs;
};

} // namespace Engine
