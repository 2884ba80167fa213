/*
 * Splits collision objects between Bullet's own trees and one tree per layer that does not meet
 * itself, and makes the two sides find each other. A proxy's stage tells which side it is on. New
 * and re-inserted boxes go through CollideWithOthers, which feeds the one shared pair cache, while
 * queries run Bullet's version first and then visit the layer trees. `occupied` must match the
 * trees that hold leaves, since the walks over them rely on it for a root.
 */
#include "engine/physics/LayeredBroadphase.h"

#include <bit>
#include <new>

namespace Engine {

namespace {

// Adds a pair of the proxy with every leaf it is handed (the pair cache asks the overlap filter).
struct PairAdder final : btDbvt::ICollide {
    PairAdder(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) : broadphase(broadphase), proxy(proxy) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        // Bullet's cleanup uses this count when it decides how many pairs to check; it rises even
        // when the filter refuses the pair.
        ++broadphase.m_newpairs;
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, proxy.leaf); }
    btDbvtBroadphase& broadphase;
    btDbvtProxy& proxy;
};

// Hands every leaf a query reaches to the query's callback (a ray's or a box's).
template <typename Callback> struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Callback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    Callback& callback;
};

} // namespace

int LayeredBroadphase::LayerTreeOf(int group, int mask) {
    const auto bits = static_cast<std::uint32_t>(group);
    // Group 8 with a mask lacking 8 gives layer 3; group 8 with mask 8 gives -1, as do groups 0
    // and 12, which are not a single bit.
    if (!std::has_single_bit(bits) || (bits & static_cast<std::uint32_t>(mask)) != 0) return -1;
    return std::countr_zero(bits);
}

int LayeredBroadphase::LayerTreeProxies() const {
    int n = 0;
    for (const btDbvt& tree : layerTrees)
        n += tree.m_leaves;
    return n;
}

void LayeredBroadphase::CollideWithOthers(btDbvtProxy& proxy, int ownLayer) {
    PairAdder adder(*this, proxy);
    if (ownLayer >= 0) {
        for (btDbvt& set : m_sets)
            if (set.m_root) set.collideTTpersistentStack(set.m_root, proxy.leaf, adder);
    }
    // Masking with `occupied` leaves only trees that have a root, so no null check is needed: mask
    // 0b0110 and occupied 0b1010 visit layer 1 alone.
    ForEachTree(layerTrees, static_cast<std::uint32_t>(proxy.m_collisionFilterMask) & occupied,
                [&](int layer, btDbvt& tree) {
                    if (layer != ownLayer) tree.collideTTpersistentStack(tree.m_root, proxy.leaf, adder);
                });
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    const int layer = LayerTreeOf(collisionFilterGroup, collisionFilterMask);
    if (layer < 0) {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        // Bullet has paired the proxy within its own trees only, so the layer trees still have to
        // be searched.
        if (occupied != 0) CollideWithOthers(*proxy, -1);
        return proxy;
    }
    // destroyProxy hands this memory to btAlignedFree, so it must come from btAlignedAlloc.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = LayerStage;
    // Ids come from Bullet's own counter, which keeps them unique across both kinds of proxy; the
    // pair cache tells proxies apart by them.
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf =
        layerTrees[static_cast<std::size_t>(layer)].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    occupied |= 1u << static_cast<unsigned>(layer);
    CollideWithOthers(*proxy, layer);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != LayerStage) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    btDbvt& tree = TreeOf(*proxy);
    tree.remove(proxy->leaf);
    if (tree.m_leaves == 0) occupied &= ~static_cast<std::uint32_t>(proxy->m_collisionFilterGroup);
    // The pair cache still reads the proxy here, so its memory is freed only afterwards.
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != LayerStage) {
        // Bullet re-inserts (and searches its own trees) when the proxy leaves the resting set or its
        // stretched box; the layer trees are searched on the same occasions.
        const bool resting = proxy->stage == STAGECOUNT;
        const unsigned reinserted = m_updates_done;
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        if (occupied != 0 && (resting || m_updates_done != reinserted)) CollideWithOthers(*proxy, -1);
        return;
    }
    btDbvt& tree = TreeOf(*proxy);
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = true;
    if (Intersect(proxy->leaf->volume, box)) {
        // As Bullet's moving set, with a wider box (see LayerMargin).
        const btVector3 delta = aabbMin - proxy->m_aabbMin;
        // Half the size times the prediction, signed by the direction of travel: a box 1 wide
        // moving towards -x is stretched by 3 that way, and the margin then widens every side. An
        // axis without movement keeps the positive sign.
        btVector3 velocity((proxy->m_aabbMax - proxy->m_aabbMin) / 2 * LayerPrediction);
        for (int axis = 0; axis < 3; ++axis)
            if (delta[axis] < 0) velocity[axis] = -velocity[axis];
        // False while the kept box still contains the new one; this move then adds no pair and the
        // search below is skipped.
        moved = tree.update(proxy->leaf, box, velocity, LayerMargin);
    } else {
        tree.update(proxy->leaf, box); // a jump: re-inserted at once
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (moved) {
        // The search only adds pairs; those whose boxes have parted are left to Bullet's cleanup,
        // which this flag requests.
        m_needcleanup = true;
        CollideWithOthers(*proxy, LayerOf(*proxy));
    }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    LeafVisitor visitor(rayCallback);
    ForEachTree(layerTrees, occupied, [&](int, const btDbvt& tree) {
        // The stack is kept between calls to reuse its memory, so two rays must not run through
        // this object at once.
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                             rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack,
                             visitor);
    });
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    LeafVisitor visitor(callback);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    ForEachTree(layerTrees, occupied,
                [&](int, const btDbvt& tree) { tree.collideTV(tree.m_root, bounds, visitor); });
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // One refinement pass per tree and step, as Bullet does for its moving set.
    for (btDbvt& tree : layerTrees)
        if (tree.m_root) tree.optimizeIncremental(1);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    // With its own trees empty, Bullet reports a box at the origin, which must be replaced and not
    // widened: a crowd spanning x 100 to 200 would otherwise give 0 to 200.
    bool any = m_sets[0].m_root || m_sets[1].m_root;
    ForEachTree(layerTrees, occupied, [&](int, const btDbvt& tree) {
        if (any) {
            aabbMin.setMin(tree.m_root->volume.Mins());
            aabbMax.setMax(tree.m_root->volume.Maxs());
        } else {
            aabbMin = tree.m_root->volume.Mins();
            aabbMax = tree.m_root->volume.Maxs();
            any = true;
        }
    });
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet starts its ids again when it holds nothing; the layer trees' proxies keep theirs.
    if (occupied == 0) btDbvtBroadphase::resetPool(dispatcher);
}

} // namespace Engine
