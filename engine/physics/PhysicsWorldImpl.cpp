#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bullet user indices telling what a collision object's user pointer is.
constexpr int KindCollider = 1;
constexpr int KindBody = 2;
// Shapes are never thinner than this (Bullet needs a positive size); a zero radius or size stands for
// a point or a flat box.
constexpr float MinExtent = 1e-4f;

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 En(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion En(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SequenceLess(const ColliderProxy* a, const ColliderProxy* b) {
    if (a->objectSequence != b->objectSequence) return a->objectSequence < b->objectSequence;
    return a->sequence < b->sequence;
}

// The world dimensions of a collider's shape: sphere (radius), capsule (radius, height, axis),
// box (half extents).
Vector3 DimsOf(const Collider& c) {
    switch (c.Shape()) {
    case ColliderShape::Sphere:
        return {static_cast<const SphereCollider&>(c).WorldRadius(), 0.0f, 0.0f};
    case ColliderShape::Capsule: {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        return {k.WorldRadius(), k.WorldHeight(), static_cast<float>(static_cast<int>(k.Direction()))};
    }
    case ColliderShape::Box:
        return static_cast<const BoxCollider&>(c).WorldHalfExtents();
    }
    return {};
}

std::unique_ptr<btCollisionShape> BuildShape(ColliderShape kind, Vector3 dims) {
    switch (kind) {
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(dims.x, MinExtent));
    case ColliderShape::Capsule: {
        const float r = std::max(dims.x, MinExtent);
        const float cylinder = std::max(dims.y - 2.0f * r, 0.0f);
        switch (static_cast<int>(dims.z)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    case ColliderShape::Box:
        // btBoxShape keeps its margin inside the extents and shrinks it for thin boxes.
        return std::make_unique<btBoxShape>(
            btVector3(std::max(dims.x, MinExtent), std::max(dims.y, MinExtent), std::max(dims.z, MinExtent)));
    }
    return nullptr;
}

// Gives a collider's Bullet object the pose a deferred move left waiting (see ColliderProxy).
void SettlePose(ColliderProxy& p) {
    btTransform pose;
    pose.setOrigin(Bt(p.pendingPosition));
    pose.setRotation(Bt(p.pendingRotation));
    p.object->setWorldTransform(pose);
    p.posePending = false;
}

void SettleClient(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object && object->getUserIndex() == KindCollider)
        if (auto* p = static_cast<ColliderProxy*>(object->getUserPointer()); p->posePending) SettlePose(*p);
}

// Every pair of the broadphase goes through here at each step before its narrow phase, which reads
// both objects' poses.
void SettlingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    SettleClient(pair.m_pProxy0);
    SettleClient(pair.m_pProxy1);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorldImpl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Every proxy's group is its layer's bit and its mask the layer's row of the matrix (set when
        // it enters the world), so layers that never meet are turned away here, without touching the
        // objects: in a dense crowd on one layer this runs for every touching pair at every step.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a && b && impl.ShouldPair(*a, *b);
    }

private:
    const PhysicsWorldImpl& impl;
};

// What the queries' Bullet callbacks share: the broadphase-level filter and the collider lookup.
struct QueryFilter {
    const PhysicsWorldImpl& impl;
    LayerMask mask;
    bool triggers;
    const std::vector<ColliderProxy*>* excluded = nullptr; // sorted by pointer

    bool Object(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object) return false;
        if (object->getUserIndex() == KindBody) return true; // its children are tested one by one
        ColliderProxy* p = impl.ColliderOf(object, -1);
        if (!p || !impl.Accepts(*p, mask, triggers)) return false;
        // Bullet reads the object's pose right after this answer.
        if (p->posePending) SettlePose(*p);
        return true;
    }
    ColliderProxy* Hit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
        ColliderProxy* p = impl.ColliderOf(object, info ? info->m_triangleIndex : -1);
        if (!p || !impl.Accepts(*p, mask, triggers)) return nullptr;
        if (excluded && std::binary_search(excluded->begin(), excluded->end(), p)) return nullptr;
        return p;
    }
};

struct CastHit {
    float fraction;
    btVector3 point;
    btVector3 normal;
    ColliderProxy* proxy;
};

class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(QueryFilter filter, bool all) : filter(filter), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = filter.Hit(r.m_collisionObject, r.m_localShapeInfo);
        if (!p) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, btVector3(0, 0, 0), n, p});
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
    std::vector<CastHit> hits;

private:
    QueryFilter filter;
    bool all;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(QueryFilter filter, bool all) : filter(filter), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = filter.Hit(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!p) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet reports the sweep's hit point in world space despite the field's name.
        hits.push_back({r.m_hitFraction, r.m_hitPointLocal, n, p});
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    std::vector<CastHit> hits;

private:
    QueryFilter filter;
    bool all;
};

class ContactCollector final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCollector(QueryFilter filter, const btCollisionObject* probe) : filter(filter), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = probeFirst ? index1 : index0;
        if (ColliderProxy* p = filter.Hit(other, &info)) found.push_back(p);
        return 0;
    }
    std::vector<ColliderProxy*> found;

private:
    QueryFilter filter;
    const btCollisionObject* probe;
};

// The dynamics world of the physics layer. Bullet brings the box of every object up to date at the
// start of each step; the sync has already done so for every collider whose transform or shape
// changed (and a query's sync for those between steps), so only the bodies Bullet itself moves
// need it here. A crowd's thousands of colliders are then not visited a second time per step.
//
// The same goes for two more of Bullet's passes over every object of the world at each step: saving
// the state of kinematic rigid bodies (which are among the non-static ones), and grouping the
// dynamic bodies that touch into islands for the solver and for sleeping, which visits every object
// three times. With no rigid body in the world (a level's crowd walking, chest closed), there is
// nothing to group or to solve; contacts, and so triggers, are found before either.
class SyncedDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody* body = m_nonStaticRigidBodies[i]; body->isActive()) updateSingleAabb(body);
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }
    void calculateSimulationIslands() override {
        if (Simulating()) btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
        if (Simulating()) btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    bool Simulating() const { return m_nonStaticRigidBodies.size() > 0 || m_constraints.size() > 0; }
};

} // namespace

PhysicsWorldImpl::PhysicsWorldImpl(Log& log) : log(log) {
    layerMatrix.fill(0xFFFFFFFFu);
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    dispatcher->setNearCallback(SettlingNearCallback);
    broadphase = std::make_unique<LayeredBroadphase>();
    // A moving collider's box is stretched ahead along its motion by twice its half size, so a
    // walking character is re-inserted in the tree every few steps instead of at each one (measured
    // in bench/LevelFrameBench: a quarter of the physics cost of a 1,000-character crowd); new pairs
    // are looked for at each re-insertion.
    broadphase->m_prediction = 2.0f;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SyncedDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                  configuration.get());
    world->setGravity(Bt(gravity));
    filter = std::make_unique<PairFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& [seq, p] : colliders)
        RemoveOwnObject(*p);
    for (auto& [seq, b] : bodies)
        RemoveBodyObject(*b);
}

// --- registration

ColliderProxy* PhysicsWorldImpl::Find(const Collider& collider) const {
    auto it = colliders.find(collider.Sequence());
    return it == colliders.end() ? nullptr : it->second.get();
}

void PhysicsWorldImpl::Register(Collider& collider) {
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &collider;
    p->transform = &collider.GetTransform();
    p->objectSequence = collider.GetGameObject().Sequence();
    p->sequence = collider.Sequence();
    colliders[p->sequence] = std::move(p);
    listsDirty = true;
}

void PhysicsWorldImpl::Unregister(Collider& collider, bool notify) {
    auto it = colliders.find(collider.Sequence());
    if (it == colliders.end()) return;
    ColliderProxy& p = *it->second;
    std::vector<PairEvent> exits;
    const std::vector<ColliderProxy*> partners = p.partners;
    for (ColliderProxy* q : partners) {
        auto pit = pairs.find(KeyOf(p, *q));
        if (pit != pairs.end() && pit->second.entered && notify)
            exits.push_back(
                {Handle<Collider>(pit->second.a->collider), Handle<Collider>(pit->second.b->collider)});
        RemovePair(p, *q);
    }
    if (BodyProxy* body = p.body) {
        std::erase(body->attached, &p);
        if (p.childIndex >= 0) {
            std::erase(body->children, &p);
            p.childIndex = -1;
            // The compound points at this collider's shape: rebuild it before the shape goes.
            RebuildBody(*body);
        }
    }
    RemoveOwnObject(p);
    colliders.erase(it);
    listsDirty = true;
    Deliver(exits, false);
}

void PhysicsWorldImpl::Register(Rigidbody& rigidbody) {
    auto b = std::make_unique<BodyProxy>();
    b->rigidbody = &rigidbody;
    b->sequence = rigidbody.Sequence();
    b->dynamic = !rigidbody.IsKinematic();
    bodies[b->sequence] = std::move(b);
    listsDirty = true;
    MarkSubtree(rigidbody);
}

void PhysicsWorldImpl::Unregister(Rigidbody& rigidbody) {
    auto it = bodies.find(rigidbody.Sequence());
    if (it == bodies.end()) return;
    BodyProxy& b = *it->second;
    RemoveBodyObject(b);
    for (ColliderProxy* p : b.attached) {
        p->body = nullptr;
        p->childIndex = -1;
        p->attachDirty = true;
    }
    bodies.erase(it);
    listsDirty = true;
}

void PhysicsWorldImpl::BodyChanged(Rigidbody& rigidbody) {
    auto it = bodies.find(rigidbody.Sequence());
    if (it == bodies.end()) return;
    it->second->dynamic = !rigidbody.IsKinematic();
    MarkRebuild(*it->second);
    MarkSubtree(rigidbody);
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider) {
    if (ColliderProxy* p = Find(collider)) p->stale = true;
}

void PhysicsWorldImpl::LayerChanged(GameObject& object) {
    // A collider's own object is filtered by its layer, a dynamic body by its own: both are read
    // again. A collider inside a dynamic body's compound is checked with the body, which is
    // looked at in every sync.
    for (Component* c : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            ColliderChanged(*collider);
        } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(c)) {
            if (auto it = bodies.find(rigidbody->Sequence()); it != bodies.end()) MarkRebuild(*it->second);
        }
    }
}

void PhysicsWorldImpl::ParentChanged(GameObject& object) {
    // Every collider below may now belong to another body (or to none).
    if (colliders.empty()) return;
    std::vector<Collider*> found;
    object.GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found)
        if (ColliderProxy* p = Find(*c)) p->attachDirty = true;
}

void PhysicsWorldImpl::MarkSubtree(Rigidbody& rigidbody) {
    std::vector<Collider*> found;
    rigidbody.GetGameObject().GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found)
        if (ColliderProxy* p = Find(*c)) p->attachDirty = true;
}

// --- Bullet objects

void PhysicsWorldImpl::ResolveAttachment(ColliderProxy& p) {
    p.attachDirty = false;
    BodyProxy* found = nullptr;
    for (const Transform* t = &p.collider->GetTransform(); t && !found; t = t->Parent()) {
        if (auto* rb = t->GetGameObject().GetComponent<Rigidbody>()) {
            auto it = bodies.find(rb->Sequence());
            if (it != bodies.end()) found = it->second.get();
        }
    }
    if (p.body != found) {
        if (p.body) {
            std::erase(p.body->attached, &p);
            if (p.childIndex >= 0) LeaveCompound(p);
        }
        p.body = found;
        if (found) found->attached.push_back(&p);
    }
    const bool child = found && found->dynamic && !p.collider->IsTrigger();
    if (child) {
        if (p.childIndex < 0) {
            RemoveOwnObject(p);
            auto pos = std::lower_bound(found->children.begin(), found->children.end(), &p, SequenceLess);
            found->children.insert(pos, &p);
            p.childIndex = 0; // the real index is set when the body is rebuilt, in this same sync
            MarkRebuild(*found);
        }
    } else {
        if (p.childIndex >= 0 && p.body) LeaveCompound(p);
        p.childIndex = -1;
        EnsureOwnObject(p);
    }
}

void PhysicsWorldImpl::LeaveCompound(ColliderProxy& p) {
    // The body's compound holds the collider's shape: it goes first, so that nothing in the world
    // points at the shape, and the body is built again without the collider before the next step.
    BodyProxy& b = *p.body;
    RemoveBodyObject(b);
    std::erase(b.children, &p);
    MarkRebuild(b);
    p.childIndex = -1;
}

void PhysicsWorldImpl::EnsureOwnObject(ColliderProxy& p) {
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserIndex(KindCollider);
        p.object->setUserPointer(&p);
        p.posed = false;
        p.deferrable = p.posePending = false;
    }
    int flags = p.collider->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.object->getCollisionFlags() != flags) {
        // The broadphase filter reads these: take the object out so its pairs are made again.
        if (p.inWorld) TakeOutOfWorld(p);
        p.object->setCollisionFlags(flags);
        p.object->forceActivationState(p.body ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
}

void PhysicsWorldImpl::RemoveOwnObject(ColliderProxy& p) {
    if (!p.object) return;
    if (p.inWorld) TakeOutOfWorld(p);
    p.deferrable = p.posePending = false;
    p.object.reset();
    p.shape.reset();
}

void PhysicsWorldImpl::TakeOutOfWorld(ColliderProxy& p) {
    if (p.posePending) SettlePose(p);
    WakeTouching(*p.object);
    world->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

void PhysicsWorldImpl::WakeTouching(const btCollisionObject& object) {
    // Bullet keeps the contacts of a sleeping body with what it rests on; without them it would
    // float where the support was. O(contact manifolds): the world's dynamic bodies and triggers.
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

int PhysicsWorldImpl::LayerGroup(int layer) {
    if (layer < 0 || layer > 31) return -1; // every bit: such a layer meets every other
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

int PhysicsWorldImpl::LayerFilter(int layer) const {
    if (layer < 0 || layer > 31) return -1;
    return static_cast<int>(layerMatrix[static_cast<std::size_t>(layer)]);
}

void PhysicsWorldImpl::AddToWorld(ColliderProxy& p) {
    world->addCollisionObject(p.object.get(), LayerGroup(p.layer), LayerFilter(p.layer));
    p.inWorld = true;
    RecordTreeBox(p); // a new broadphase entry
}

bool PhysicsWorldImpl::PoseOf(const Collider& collider, btTransform& out) const {
    const Transform& t = collider.GetTransform();
    const Vector3 position = t.TransformPoint(collider.Center());
    const Quaternion rotation = t.Rotation().Normalized();
    if (!Finite(position) || !std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) {
        log.Error("collider on '{0}': its transform is not finite; the collider stays where it was",
                  collider.GetGameObject().Name());
        return false;
    }
    out.setOrigin(Bt(position));
    out.setRotation(Bt(rotation));
    return true;
}

void PhysicsWorldImpl::UpdateOwnObject(ColliderProxy& p, bool force, bool settled) {
    const Collider& c = *p.collider;
    const Transform& t = c.GetTransform();
    // Settled: neither the collider's settings nor its object's layer or parents changed since the
    // last sync (it is not marked), so the layer, trigger flag and shape version recorded are still
    // the collider's (its scene object is not read).
    const bool known = settled && p.inWorld;
    const int layer = known ? p.layer : c.GetGameObject().Layer();
    const bool moved = force || !p.posed || t.ChangeStamp() != p.stamp || c.ShapeVersion() != p.shapeVersion;
    const bool relayer = !known && (layer != p.layer || c.IsTrigger() != p.trigger);
    if (!moved && !relayer && p.inWorld) return;
    // A pose left waiting goes first: the one set below must not be replaced by it later.
    if (p.posePending) SettlePose(p);
    if (moved) {
        const Vector3 dims = DimsOf(c);
        if (!p.shape || dims != p.shapeDims) {
            std::unique_ptr<btCollisionShape> shape = BuildShape(c.Shape(), dims);
            p.object->setCollisionShape(shape.get());
            // Cached pair algorithms may hold on to the old shape's type and sizes.
            if (p.inWorld)
                broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(),
                                                                           dispatcher.get());
            p.shape = std::move(shape);
            p.shapeDims = dims;
            // The box Bullet gives the shape, unturned: a box's and a capsule's turn with it.
            btVector3 mn, mx;
            p.shape->getAabb(btTransform::getIdentity(), mn, mx);
            p.reach = En(mx);
            p.round = p.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        }
        btTransform pose;
        if (PoseOf(c, pose)) p.object->setWorldTransform(pose);
        p.stamp = t.ChangeStamp();
        p.shapeVersion = c.ShapeVersion();
        p.posed = true;
        p.center = c.Center();
        p.scale = t.LossyScale();
    }
    p.layer = layer;
    p.trigger = c.IsTrigger();
    if (!p.inWorld) {
        AddToWorld(p);
    } else if (relayer) {
        TakeOutOfWorld(p);
        AddToWorld(p);
    } else {
        world->updateSingleAabb(p.object.get());
        RecordTreeBox(p);
    }
}

void PhysicsWorldImpl::RecordTreeBox(ColliderProxy& p) {
    btVector3 mn(0, 0, 0), mx(0, 0, 0);
    p.deferrable = p.shape && LayeredBroadphase::LayerTreeBox(*p.object->getBroadphaseHandle(), mn, mx);
    p.treeMin = En(mn);
    p.treeMax = En(mx);
}

bool PhysicsWorldImpl::DeferMove(ColliderProxy& p) {
    // The pose as PoseOf builds it, and the box as the shape and updateSingleAabb make it (the
    // contact threshold on every side), from the values the last full update recorded; a changed
    // scale means another shape. A little wider than Bullet's own, for rounding: a box at the tree
    // box's edge takes the full update.
    constexpr float Slack = 1e-4f;
    const Transform& t = *p.transform;
    if (t.LossyScale() != p.scale) return false;
    const Vector3 position = t.TransformPoint(p.center);
    const Quaternion rotation = t.Rotation().Normalized();
    if (!Finite(position) || !std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) return false;
    btVector3 extent = Bt(p.reach);
    if (!p.round) {
        const btMatrix3x3 turn = btMatrix3x3(Bt(rotation)).absolute();
        extent = extent.dot3(turn[0], turn[1], turn[2]);
    }
    const float outset = gContactBreakingThreshold + Slack;
    const Vector3 half = En(extent) + Vector3(outset, outset, outset);
    const Vector3 mn = position - half, mx = position + half;
    if (!(mn.x >= p.treeMin.x && mn.y >= p.treeMin.y && mn.z >= p.treeMin.z && mx.x <= p.treeMax.x &&
          mx.y <= p.treeMax.y && mx.z <= p.treeMax.z))
        return false;
    p.pendingPosition = position;
    p.pendingRotation = rotation;
    p.posePending = true;
    p.stamp = t.ChangeStamp();
    return true;
}

void PhysicsWorldImpl::RemoveBodyObject(BodyProxy& b) {
    if (b.body) {
        WakeTouching(*b.body);
        world->removeRigidBody(b.body.get());
    }
    b.body.reset();
    b.compound.reset();
    // The children's shapes lived in the compound: a collider that gets its own object again builds
    // its shape anew (its new object has none until then).
    for (ColliderProxy* p : b.children)
        p->shape.reset();
}

void PhysicsWorldImpl::RebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    b.rebuild = false;
    watchedDirty = true;
    b.buildVersion = rb.BuildVersion();
    b.layer = rb.GetGameObject().Layer();
    RemoveBodyObject(b);
    if (!b.dynamic) {
        for (ColliderProxy* p : b.children) {
            p->childIndex = -1;
            p->attachDirty = true;
        }
        b.children.clear();
        return;
    }
    Transform& t = rb.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation().Normalized();
    if (!Finite(position)) {
        log.Error("rigid body on '{0}': its position is not finite; it is not simulated",
                  rb.GetGameObject().Name());
        b.writtenStamp = t.ChangeStamp(); // tried again once the transform changes
        return;
    }
    const btTransform bodyPose(Bt(rotation), Bt(position));
    const btTransform toBody = bodyPose.inverse();
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderProxy& p = *b.children[i];
        const Collider& c = *p.collider;
        p.shapeDims = DimsOf(c);
        p.shape = BuildShape(c.Shape(), p.shapeDims);
        btTransform pose = bodyPose;
        PoseOf(c, pose);
        b.compound->addChildShape(toBody * pose, p.shape.get());
        p.childIndex = static_cast<int>(i);
        p.stamp = c.GetTransform().ChangeStamp();
        p.shapeVersion = c.ShapeVersion();
        p.layer = c.GetGameObject().Layer();
        p.trigger = false;
        p.posed = true;
    }
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) {
        b.compound->calculateLocalInertia(rb.mass, inertia);
    } else {
        // No collider: a point-like body with the inertia of a 0.5 m sphere (2/5 m r²).
        const btScalar i = 0.1f * rb.mass;
        inertia.setValue(i, i, i);
    }
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, b.compound.get(), inertia);
    info.m_friction = 0.6f;
    info.m_startWorldTransform = bodyPose;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(KindBody);
    b.body->setUserPointer(&b);
    b.body->setLinearVelocity(Bt(rb.velocity));
    b.body->setAngularVelocity(Bt(rb.angularVelocity));
    if (!b.children.empty()) {
        // Fast pieces (a blast can send them at tens of m/s) are swept so they do not pass through
        // the ground: continuous detection starts beyond half the smallest size per step.
        btVector3 mn, mx;
        b.compound->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 size = mx - mn;
        const btScalar smallest = std::max(std::min({size.x(), size.y(), size.z()}), MinExtent);
        b.body->setCcdMotionThreshold(smallest * 0.5f);
        b.body->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    world->addRigidBody(b.body.get(), LayerGroup(b.layer), LayerFilter(b.layer));
    b.body->updateInertiaTensor();
    b.writtenStamp = t.ChangeStamp();
}

// --- the step

void PhysicsWorldImpl::RefreshLists() {
    if (!listsDirty) return;
    listsDirty = false;
    colliderList.clear();
    for (auto& [seq, p] : colliders)
        colliderList.push_back(p.get());
    bodyList.clear();
    for (auto& [seq, b] : bodies)
        bodyList.push_back(b.get());
    watchedDirty = true;
}

void PhysicsWorldImpl::MarkRebuild(BodyProxy& body) {
    body.rebuild = true;
    watchedDirty = true;
}

void PhysicsWorldImpl::Sync() {
    RefreshLists();
    if (refilterAll) {
        refilterAll = false;
        for (auto& [seq, p] : colliders) {
            if (p->inWorld) {
                TakeOutOfWorld(*p);
                AddToWorld(*p);
            }
        }
        for (auto& [seq, b] : bodies)
            MarkRebuild(*b);
    }
    // A collider or body whose settings, layer or parents changed has been marked (stale, attachment
    // or rebuild); any other can only have moved. A collider whose transform did not is left alone
    // without being read, and so is a kinematic body.
    // One pass over the colliders (a crowd brings thousands): attachments first, then the collider's
    // own object, which no body rebuild below touches. Bodies follow, with every attachment known.
    // A crowd's records lie far apart in memory: each proxy is fetched a few colliders ahead, and
    // half-way its transform, collider and Bullet object, so their loads overlap instead of queueing.
    // The prefetches name the fields the sync reads: the transform's pose, the collider's flags and
    // its first own fields, and the Bullet object's pose and broadphase entry (past its two poses);
    // a move that stays inside its layer tree's box (most of a crowd's, see DeferMove) reads only
    // the proxy and the transform, so the other two are fetched only for colliders that cannot.
    constexpr std::size_t Ahead = 8, CommonColliderBytes = 64, BulletPoseBytes = 256;
    const std::size_t colliderCount = colliderList.size();
    for (std::size_t i = 0; i < colliderCount; ++i) {
        ColliderProxy* p = colliderList[i];
        if (i + Ahead < colliderCount) Prefetch(colliderList[i + Ahead], sizeof(ColliderProxy));
        if (i + Ahead / 2 < colliderCount) {
            const ColliderProxy* next = colliderList[i + Ahead / 2];
            next->transform->PrefetchPose();
            if (!next->deferrable) {
                Prefetch(next->collider, sizeof(Component) + CommonColliderBytes);
                Prefetch(next->object.get(), BulletPoseBytes);
            }
        }
        if (!p->stale && !p->attachDirty &&
            (!p->object || (p->inWorld && p->posed && p->transform->ChangeStamp() == p->stamp)))
            continue;
        const bool settled = !p->stale && !p->attachDirty;
        if (settled && p->deferrable && p->inWorld && p->posed && DeferMove(*p)) continue;
        if (p->stale && p->collider->IsTrigger() != p->trigger) p->attachDirty = true;
        p->stale = false;
        if (p->attachDirty) ResolveAttachment(*p);
        if (p->object) UpdateOwnObject(*p, false, settled);
    }
    if (watchedDirty) {
        watchedDirty = false;
        watchedBodies.clear();
        for (BodyProxy* b : bodyList)
            if (b->dynamic || b->rebuild) watchedBodies.push_back(b);
    }
    // Only the watched bodies can need anything (kinematic ones are left alone, see above).
    for (BodyProxy* b : watchedBodies) {
        Rigidbody& rb = *b->rigidbody;
        if (rb.BuildVersion() != b->buildVersion || rb.GetGameObject().Layer() != b->layer) b->rebuild = true;
        if (b->dynamic && !b->body && rb.GetTransform().ChangeStamp() != b->writtenStamp) b->rebuild = true;
        if (b->dynamic && b->body && !b->rebuild) {
            // Moved, turned or scaled by code since the last write-back, or a collider changed: rebuilt
            // in place (velocity kept).
            if (rb.GetTransform().ChangeStamp() != b->writtenStamp) b->rebuild = true;
            for (ColliderProxy* p : b->children) {
                if (p->collider->ShapeVersion() != p->shapeVersion ||
                    p->collider->GetGameObject().Layer() != p->layer)
                    b->rebuild = true;
            }
        }
        if (b->rebuild) RebuildBody(*b);
    }
}

void PhysicsWorldImpl::PreStep(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.wake) body.activate(true);
    const Vector3 dv = rb.pendingVelocityChange + (rb.pendingForce / rb.mass + rb.pendingAcceleration) * dt;
    const btVector3 dw =
        body.getInvInertiaTensorWorld() * Bt(rb.pendingTorque * dt + rb.pendingAngularImpulse) +
        Bt(rb.pendingAngularVelocityChange + rb.pendingAngularAcceleration * dt);
    body.setLinearVelocity(Bt(rb.velocity + dv));
    body.setAngularVelocity(Bt(rb.angularVelocity) + dw);
    rb.pendingForce = rb.pendingAcceleration = rb.pendingVelocityChange = Vector3::Zero();
    rb.pendingTorque = rb.pendingAngularImpulse = rb.pendingAngularVelocityChange =
        rb.pendingAngularAcceleration = Vector3::Zero();
    rb.wake = false;
    rb.velocitySet = false;
    body.setGravity(rb.useGravity ? Bt(gravity) : btVector3(0, 0, 0));
    // Bullet scales velocity by (1 − d)^dt per step; choose d so that the factor is 1 / (1 + dt · drag).
    auto damping = [dt](float drag) { return 1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt); };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
}

void PhysicsWorldImpl::PostStep(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    const btRigidBody& body = *b.body;
    rb.sleeping = body.getActivationState() == ISLAND_SLEEPING;
    rb.velocity = En(body.getLinearVelocity());
    rb.angularVelocity = En(body.getAngularVelocity());
    Transform& t = rb.GetTransform();
    const btTransform& pose = body.getWorldTransform();
    t.SetPositionAndRotation(En(pose.getOrigin()), En(pose.getRotation()));
    // A stamp is recorded with the pose read: a later move of a parent then moves it on again.
    (void)t.LocalToWorldMatrix();
    b.writtenStamp = t.ChangeStamp();
}

void PhysicsWorldImpl::Step(float dt) {
    if (!(dt > 0.0f)) return;
    Sync();
    // Only a dynamic body has a Bullet body, and the sync left every one of them watched.
    for (BodyProxy* b : watchedBodies)
        if (b->body) PreStep(*b, dt);
    world->stepSimulation(dt, 0, dt);
    for (BodyProxy* b : watchedBodies)
        if (b->body) PostStep(*b);
    UpdateTriggers();
}

// --- triggers

PhysicsWorldImpl::PairKey PhysicsWorldImpl::KeyOf(const ColliderProxy& x, const ColliderProxy& y) {
    if (SequenceLess(&y, &x)) return {y.objectSequence, y.sequence, x.objectSequence, x.sequence};
    return {x.objectSequence, x.sequence, y.objectSequence, y.sequence};
}

void PhysicsWorldImpl::RemovePair(ColliderProxy& a, ColliderProxy& b) {
    pairs.erase(KeyOf(a, b));
    std::erase(a.partners, &b);
    std::erase(b.partners, &a);
}

void PhysicsWorldImpl::UpdateTriggers() {
    struct Overlap {
        PairKey key;
        ColliderProxy* a;
        ColliderProxy* b;
    };
    std::vector<Overlap> current;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Only colliders' own objects can be triggers (a dynamic body's compound never is).
        if (!(o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
            !(o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0) continue;
            ColliderProxy* a = ColliderOf(o0, pt.m_index0);
            ColliderProxy* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b || (!a->trigger && !b->trigger)) continue;
            if (a->collider->IsDestroyed() || b->collider->IsDestroyed()) continue;
            if (SequenceLess(b, a)) std::swap(a, b);
            current.push_back({KeyOf(*a, *b), a, b});
        }
    }
    std::sort(current.begin(), current.end(),
              [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                  current.end());

    // Merge the sorted overlaps of this step with the pairs of the last one.
    std::vector<PairEvent> exits;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> gone;
    std::vector<PairKey> entering;
    auto pit = pairs.begin();
    auto cit = current.begin();
    while (pit != pairs.end() || cit != current.end()) {
        if (cit == current.end() || (pit != pairs.end() && pit->first < cit->key)) {
            if (pit->second.entered)
                exits.push_back(
                    {Handle<Collider>(pit->second.a->collider), Handle<Collider>(pit->second.b->collider)});
            gone.emplace_back(pit->second.a, pit->second.b);
            ++pit;
        } else if (pit == pairs.end() || cit->key < pit->first) {
            entering.push_back(cit->key);
            ++cit;
        } else {
            ++pit;
            ++cit;
        }
    }
    for (auto& [a, b] : gone)
        RemovePair(*a, *b);
    for (const Overlap& o : current) {
        if (!std::binary_search(entering.begin(), entering.end(), o.key)) continue;
        pairs.emplace(o.key, Pair{o.a, o.b, false});
        o.a->partners.push_back(o.b);
        o.b->partners.push_back(o.a);
    }

    Deliver(exits, false);
    for (const PairKey& key : entering) {
        // Earlier callbacks may have disabled (pair gone) or destroyed either collider.
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair& pair = it->second;
        if (pair.a->collider->IsDestroyed() || pair.b->collider->IsDestroyed()) {
            RemovePair(*pair.a, *pair.b);
            continue;
        }
        pair.entered = true;
        Deliver({{Handle<Collider>(pair.a->collider), Handle<Collider>(pair.b->collider)}}, true);
    }
}

void PhysicsWorldImpl::Deliver(const std::vector<PairEvent>& events, bool enter) {
    auto send = [enter](const Handle<Collider>& self, const Handle<Collider>& other) {
        Collider* s = self.Get();
        if (!s) return;
        GameObject& go = s->GetGameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
        const std::vector<Handle<Component>> components(go.Components().begin(), go.Components().end());
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            Collider* o = other.Get();
            if (!o) return;
            if (!c || c->IsDestroyed()) continue;
            if (enter)
                c->OnTriggerEnter(*o);
            else
                c->OnTriggerExit(*o);
        }
    };
    for (const PairEvent& e : events) {
        send(e.a, e.b);
        send(e.b, e.a);
    }
}

std::vector<Collider*> PhysicsWorldImpl::TriggerOverlaps(const Collider& collider) const {
    std::vector<Collider*> out;
    const ColliderProxy* p = Find(collider);
    if (!p) return out;
    std::vector<ColliderProxy*> partners = p->partners;
    std::sort(partners.begin(), partners.end(), SequenceLess);
    for (ColliderProxy* q : partners) {
        auto it = pairs.find(KeyOf(*p, *q));
        if (it != pairs.end() && it->second.entered) out.push_back(q->collider);
    }
    return out;
}

// --- filters

bool PhysicsWorldImpl::ShouldPair(const btCollisionObject& x, const btCollisionObject& y) const {
    const int kx = x.getUserIndex(), ky = y.getUserIndex();
    if ((kx != KindCollider && kx != KindBody) || (ky != KindCollider && ky != KindBody)) return false;
    auto collide = [this](int a, int b) {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return ((layerMatrix[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
    };
    if (kx == KindBody && ky == KindBody) {
        const auto* a = static_cast<const BodyProxy*>(x.getUserPointer());
        const auto* b = static_cast<const BodyProxy*>(y.getUserPointer());
        return collide(a->layer, b->layer);
    }
    const btCollisionObject& cx = kx == KindCollider ? x : y;
    const btCollisionObject& other = kx == KindCollider ? y : x;
    const auto* p = static_cast<const ColliderProxy*>(cx.getUserPointer());
    if (other.getUserIndex() == KindBody) {
        const auto* b = static_cast<const BodyProxy*>(other.getUserPointer());
        return p->body != b && collide(p->layer, b->layer);
    }
    const auto* q = static_cast<const ColliderProxy*>(other.getUserPointer());
    if (!collide(p->layer, q->layer)) return false;
    if (p->objectSequence == q->objectSequence) return false;
    if (p->body && p->body == q->body) return false;
    return p->trigger || q->trigger;
}

ColliderProxy* PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == KindCollider) return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() == KindBody) {
        const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size())
            return b->children[static_cast<std::size_t>(childIndex)];
        if (b->children.size() == 1) return b->children[0];
    }
    return nullptr;
}

bool PhysicsWorldImpl::Accepts(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const {
    const Collider& c = *p.collider;
    if (!c.IsActiveAndEnabled()) return false;
    if (!mask.Contains(c.GetGameObject().Layer())) return false;
    return hitTriggers || !c.IsTrigger();
}

// --- queries

bool PhysicsWorldImpl::ClipToWorld(Vector3 origin, Vector3 direction, float maxDistance, float inflate,
                                   float& length) const {
    btVector3 mn, mx;
    broadphase->getBroadphaseAabb(mn, mx);
    const float pad = inflate + 1.0f;
    float enter = 0.0f, exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float lo = mn[i] - pad, hi = mx[i] + pad, o = origin[i], d = direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (exit < enter) return false;
    // Past the world's box nothing can be hit, so an unbounded cast ends there: Bullet needs an end point,
    // and a short one keeps the hit fraction precise.
    length = std::min(maxDistance, exit);
    return length > 0.0f;
}

std::vector<RaycastHit> PhysicsWorldImpl::Ray(Vector3 origin, Vector3 direction, float maxDistance,
                                              LayerMask mask, QueryTriggers triggers, bool all) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !Finite(origin)) return out;
    QuerySync();
    float length = 0.0f;
    if (!ClipToWorld(origin, dir, maxDistance, 0.0f, length)) return out;
    RayCollector cb({*this, mask, HitTriggers(triggers)}, all);
    world->rayTest(Bt(origin), Bt(origin + dir * length), cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const CastHit& a, const CastHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return SequenceLess(a.proxy, b.proxy);
    });
    std::vector<ColliderProxy*> seen;
    for (const CastHit& h : cb.hits) {
        if (std::find(seen.begin(), seen.end(), h.proxy) != seen.end()) continue;
        seen.push_back(h.proxy);
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = En(h.normal).Normalized();
        hit.collider = h.proxy->collider;
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

std::vector<RaycastHit> PhysicsWorldImpl::Sweep(Vector3 origin, float radius, Vector3 direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers,
                                                bool all) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.Normalized();
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        log.Error("sphere cast: radius {0} rejected (must be finite and not negative)", radius);
        return out;
    }
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !Finite(origin)) return out;
    QuerySync();
    btSphereShape sphere(std::max(radius, MinExtent));
    std::vector<ColliderProxy*> inside = Overlap(sphere, origin, Quaternion::Identity(), mask, triggers);
    if (all) {
        for (ColliderProxy* p : inside) {
            RaycastHit hit;
            hit.normal = -dir;
            hit.collider = p->collider;
            out.push_back(hit);
        }
    }
    float length = 0.0f;
    if (!ClipToWorld(origin, dir, maxDistance, radius, length)) return out;
    std::sort(inside.begin(), inside.end());
    QueryFilter filter{*this, mask, HitTriggers(triggers), &inside};
    SweepCollector cb(filter, all);
    const btTransform from(btQuaternion::getIdentity(), Bt(origin));
    const btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * length));
    world->convexSweepTest(&sphere, from, to, cb, 0.0f);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const CastHit& a, const CastHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return SequenceLess(a.proxy, b.proxy);
    });
    std::vector<ColliderProxy*> seen;
    for (const CastHit& h : cb.hits) {
        if (std::find(seen.begin(), seen.end(), h.proxy) != seen.end()) continue;
        seen.push_back(h.proxy);
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = En(h.point);
        hit.normal = En(h.normal).Normalized();
        hit.collider = h.proxy->collider;
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

std::vector<ColliderProxy*> PhysicsWorldImpl::Overlap(btCollisionShape& shape, Vector3 center,
                                                      Quaternion orientation, LayerMask mask,
                                                      QueryTriggers triggers) {
    std::vector<ColliderProxy*> out;
    if (!Finite(center)) return out;
    QuerySync();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(Bt(orientation.Normalized()), Bt(center)));
    ContactCollector cb({*this, mask, HitTriggers(triggers)}, &probe);
    world->contactTest(&probe, cb);
    out = std::move(cb.found);
    std::sort(out.begin(), out.end(), SequenceLess);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace Engine
