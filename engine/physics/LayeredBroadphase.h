#pragma once

// Internal to the physics layer (includes Bullet): not for the game.

#include <array>
#include <bit>
#include <btBulletCollisionCommon.h>
#include <cstdint>

namespace Engine {

// Bullet's dynamic-tree broadphase, with the objects of each layer that does not meet itself kept in
// a tree of that layer's own. Such a layer is typically a crowd: thousands of characters walking
// side by side, whose boxes overlap their neighbours' all the time. In Bullet's own trees every
// re-insertion of a moved box searches among all of them (and asks the pair filter about each
// neighbour, only to be turned away); here it only searches the trees of the objects it can meet.
//
// What goes where is read from the proxy's filter group and mask when it is created: a group of one
// layer bit that its own mask lacks puts it in that layer's tree; everything else stays in Bullet's
// trees with Bullet's behaviour (moving and resting sets). A proxy keeps its tree for life: the
// physics layer re-creates a proxy whenever its layer or the layer matrix changes.
//
// The same pairs as Bullet's broadphase are found, through the same pair cache and overlap filter;
// the cache's periodic cleanup, ray and box queries and the world bounds cover every tree. Costs:
// a layer proxy's move out of its box costs a re-insertion in its own tree (logarithmic in its size)
// plus a search of the other trees its mask takes; every other proxy's re-insertion also searches
// the layer trees its mask takes.
class LayeredBroadphase final : public btDbvtBroadphase {
public:
    LayeredBroadphase() = default;
    ~LayeredBroadphase() override = default;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    // The box a proxy's layer tree keeps for it, or false for a proxy in Bullet's trees. While a
    // proxy's new box lies inside (and as long as it is not destroyed), setAabb would change nothing
    // but the proxy's own box.
    static bool LayerTreeBox(const btBroadphaseProxy& proxy, btVector3& min, btVector3& max) {
        const auto& p = static_cast<const btDbvtProxy&>(proxy);
        if (p.stage != LayerStage) return false;
        min = p.leaf->volume.Mins();
        max = p.leaf->volume.Maxs();
        return true;
    }

    // Proxies kept in layer trees, and in all.
    int LayerTreeProxies() const;
    int Proxies() const { return m_sets[0].m_leaves + m_sets[1].m_leaves + LayerTreeProxies(); }

private:
    static constexpr int LayerStage = -1; // the stage of a proxy in a layer tree (Bullet's are 0..STAGECOUNT)
    static constexpr int Layers = 32;
    // A layer tree's boxes are kept wider than Bullet's (margin 0.05, stretched ahead by the
    // prediction times the half size): overlaps inside the tree cost nothing, so a wider box only
    // means fewer re-insertions. A swaying, walking character then leaves its box at 2.6 % of its
    // steps instead of 7.1 % (bench/LevelFrameBench at 10,000 characters).
    static constexpr btScalar LayerMargin = 0.25f;
    static constexpr btScalar LayerPrediction = 6.0f;

    // The layer tree a proxy of this group and mask belongs in, or -1 for Bullet's trees.
    static int LayerTreeOf(int group, int mask);
    // Adds the pairs of the proxy's leaf with the trees it can meet: Bullet's unless it is in Bullet's
    // trees itself (Bullet has searched them), and every occupied layer tree but its own that its mask
    // takes.
    void CollideWithOthers(btDbvtProxy& proxy, int ownLayer);
    // The layer, and tree, of a proxy kept in a layer tree.
    static int LayerOf(const btDbvtProxy& proxy) {
        return std::countr_zero(static_cast<std::uint32_t>(proxy.m_collisionFilterGroup));
    }
    btDbvt& TreeOf(const btDbvtProxy& proxy) { return layerTrees[static_cast<std::size_t>(LayerOf(proxy))]; }
    // Calls visit(layer, tree) for each of the trees whose bit is in `layers` (const or not).
    template <typename Trees, typename Visit>
    static void ForEachTree(Trees& trees, std::uint32_t layers, Visit&& visit) {
        for (std::uint32_t rest = layers; rest != 0; rest &= rest - 1) {
            const int layer = std::countr_zero(rest);
            visit(layer, trees[static_cast<std::size_t>(layer)]);
        }
    }

    std::array<btDbvt, Layers> layerTrees;
    std::uint32_t occupied = 0; // a bit per layer tree holding proxies
    btAlignedObjectArray<const btDbvtNode*> rayStack;
};

} // namespace Engine
