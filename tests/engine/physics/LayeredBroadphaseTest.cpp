// Checks the layered broadphase against Bullet's own on the same moving boxes: every pair of boxes
// that overlap and whose layers meet is in its pair cache, as boxes on layers that do and do not meet
// themselves are created, walk, jump, rest and are destroyed; no pair of a layer with itself is ever
// made; and box and ray queries find the objects of every tree.
#include "engine/physics/LayeredBroadphase.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Layer 0 meets everything; 3, 4 and 5 do not meet themselves; 3 meets 4; 5 meets only 0.
std::uint32_t MaskOf(int layer) {
    // Entries must be mirrored, since Meet asks both sides: 3 lists bit 4 and 4 lists bit 3. A bit
    // set on one side only would have no effect.
    switch (layer) {
    case 3:
        return 1u << 0 | 1u << 4;
    case 4:
        return 1u << 0 | 1u << 3;
    case 5:
        return 1u << 0;
    default:
        return 1u << 0 | 1u << 3 | 1u << 4 | 1u << 5;
    }
}

// Groups are single layer bits, so for layers 3 and 4 the tests are 8 & 9 and 16 & 17, both
// non-zero. Two boxes on layer 3 give 8 & 17, which is zero.
bool Meet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return Meet(a, b);
    }
};

// proxies holds one handle per broadphase, in the order of broadphases(). The proxies also point
// back at the box, so its address must not change while they exist.
struct Box {
    int layer = 0;
    btVector3 centre;
    btVector3 half;
    bool still = false; // never moves after creation: Bullet moves it to its resting set
    std::array<btBroadphaseProxy*, 2> proxies{};
    btVector3 Min() const { return centre - half; }
    btVector3 Max() const { return centre + half; }
};

// Boxes that only touch count as overlapping, because the comparisons are strict.
bool Overlap(const Box& a, const Box& b) {
    for (int i = 0; i < 3; ++i)
        if (a.Min()[i] > b.Max()[i] || b.Min()[i] > a.Max()[i]) return false;
    return true;
}

// Drives both broadphases with the same creations, moves and removals, and compares their pair
// caches with a brute-force search over boxes.
class LayeredBroadphaseVsBullet : public ::testing::Test {
protected:
    LayeredBroadphaseVsBullet() {
        for (btDbvtBroadphase* bp : broadphases()) {
            bp->m_prediction = 2.0f;
            bp->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        }
    }
    // Runs before the members are destroyed, so the proxies are given back while both broadphases
    // still exist. Emptied slots are skipped.
    ~LayeredBroadphaseVsBullet() override {
        for (auto& box : boxes)
            if (box) Destroy(*box);
    }
    std::array<btDbvtBroadphase*, 2> broadphases() { return {&layered, &bullet}; }

    void Create() {
        auto box = std::make_unique<Box>();
        // Five of the six entries are layers that do not meet themselves, so about 250 of 300
        // boxes land on one. The test's threshold of 150 leaves wide room for chance.
        static constexpr int layers[] = {0, 3, 3, 3, 4, 5};
        box->layer = layers[random.Range(0, 6)];
        box->centre = {random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)};
        // Every box has its centre at height 0 and the same half height, so x and z alone decide
        // which boxes overlap.
        box->half = {random.Range(0.3f, 0.6f), 0.5f, random.Range(0.3f, 0.6f)};
        box->still = random.Value() < 0.2f;
        for (std::size_t i = 0; i < 2; ++i)
            box->proxies[i] = broadphases()[i]->createProxy(box->Min(), box->Max(), BOX_SHAPE_PROXYTYPE,
                                                            box.get(), static_cast<int>(1u << box->layer),
                                                            static_cast<int>(MaskOf(box->layer)), nullptr);
        boxes.push_back(std::move(box));
    }
    // Leaves the box in its slot with stale handles. A caller that keeps the fixture running must
    // reset the slot, or the destructor would destroy the proxies twice.
    void Destroy(Box& box) {
        for (std::size_t i = 0; i < 2; ++i)
            broadphases()[i]->destroyProxy(box.proxies[i], nullptr);
    }
    void Step() {
        for (auto& box : boxes) {
            if (!box || box->still) continue;
            // About 2% of the rolls jump, 68% walk a little and 30% rest for this step.
            const float roll = random.Value();
            if (roll < 0.02f) {
                box->centre = {random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)}; // a jump
            } else if (roll < 0.7f) {
                box->centre += btVector3(random.Range(-0.08f, 0.08f), 0, random.Range(0.0f, 0.1f));
            } else {
                // A resting box gets no setAabb call, so its existing pairs have to survive
                // without an update.
                continue;
            }
            for (std::size_t i = 0; i < 2; ++i)
                broadphases()[i]->setAabb(box->proxies[i], box->Min(), box->Max(), nullptr);
        }
        for (btDbvtBroadphase* bp : broadphases())
            bp->calculateOverlappingPairs(nullptr);
    }
    // Every pair of overlapping boxes whose layers meet, as index pairs.
    std::set<std::pair<std::size_t, std::size_t>> Expected() const {
        // The filter is asked through proxies[0] only, which is enough because Create gives both
        // proxies the same group and mask.
        std::set<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                if (boxes[a] && boxes[b] && Overlap(*boxes[a], *boxes[b]) &&
                    Meet(boxes[a]->proxies[0], boxes[b]->proxies[0]))
                    pairs.insert({a, b});
        return pairs;
    }
    // Bullet's trees may hold enlarged boxes, so a cache can list pairs that do not quite overlap.
    // Only missing pairs and, for the layered one, pairs of layers that do not meet are failures.
    void ExpectPairs(int step) {
        const auto expected = Expected();
        for (std::size_t i = 0; i < 2; ++i) {
            btOverlappingPairCache* cache = broadphases()[i]->getOverlappingPairCache();
            for (const auto& [a, b] : expected)
                ASSERT_NE(cache->findPair(boxes[a]->proxies[i], boxes[b]->proxies[i]), nullptr)
                    << (i == 0 ? "layered" : "Bullet's") << " broadphase misses a pair at step " << step;
        }
        const btBroadphasePairArray& pairs = layered.getOverlappingPairCache()->getOverlappingPairArray();
        for (int k = 0; k < pairs.size(); ++k)
            ASSERT_TRUE(Meet(pairs[k].m_pProxy0, pairs[k].m_pProxy1)) << "a pair of layers that do not meet";
        ASSERT_GT(expected.size(), 0u) << "the fixture should make pairs";
    }

    Engine::LayeredBroadphase layered;
    btDbvtBroadphase bullet;
    LayerFilter filter;
    Engine::Random random{11};
    std::vector<std::unique_ptr<Box>> boxes;
};

TEST_F(LayeredBroadphaseVsBullet, SamePairsAsBoxesComeMoveAndGo) {
    for (int i = 0; i < 300; ++i)
        Create();
    EXPECT_GT(layered.LayerTreeProxies(), 150);
    EXPECT_EQ(layered.Proxies(), 300);
    for (int step = 0; step < 80; ++step) {
        Step();
        ExpectPairs(step);
        // A fatal assertion inside ExpectPairs returns from that helper alone, so the loop has to
        // stop itself.
        if (HasFatalFailure()) return;
        for (int k = 0; k < 3; ++k) {
            // Slots are emptied, never erased, so indices stay valid. Picking an empty slot
            // removes nothing but still adds a box. The reference must not be used after Create,
            // which can reallocate the vector.
            auto& victim = boxes[static_cast<std::size_t>(random.Range(0, static_cast<int>(boxes.size())))];
            if (victim) {
                Destroy(*victim);
                victim.reset();
            }
            Create();
        }
    }
}

struct Collect final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        found.insert(static_cast<const Box*>(proxy->m_clientObject));
        return true;
    }
    std::set<const Box*> found;
};

// Bullet's ray test reads the inverse direction, signs and length from the callback, so they must
// be filled in first. For the ray from z -20 to 20 the direction is (0, 0, 1) and the length 40.
struct RayCollect final : btBroadphaseRayCallback {
    RayCollect(btVector3 from, btVector3 to) {
        const btVector3 d = (to - from).normalized();
        // A zero component would divide by zero, so a very large number stands in for its inverse.
        for (int i = 0; i < 3; ++i)
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
        for (int i = 0; i < 3; ++i)
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        m_lambda_max = d.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.insert(static_cast<const Box*>(proxy->m_clientObject));
        return true;
    }
    std::set<const Box*> found;
};

TEST_F(LayeredBroadphaseVsBullet, QueriesFindObjectsOfEveryTree) {
    for (int i = 0; i < 200; ++i)
        Create();
    for (int step = 0; step < 5; ++step)
        Step();
    const btVector3 lo(-3, -1, -3), hi(3, 1, 3);
    Collect inBox;
    layered.aabbTest(lo, hi, inBox);
    // Centre (0, 0, 0) and half size (3, 1, 3), so Overlap can serve as the reference for the
    // query.
    const Box region{0, (lo + hi) / 2, (hi - lo) / 2};
    std::set<int> layersSeen;
    for (const auto& box : boxes) {
        // No null check is needed, as this test never empties a slot.
        if (!Overlap(*box, region)) continue;
        EXPECT_TRUE(inBox.found.contains(box.get())) << "a box of layer " << box->layer << " is not found";
        layersSeen.insert(box->layer);
    }
    // Layers 0, 3, 4 and 5 must all occur in the region, otherwise some trees would go unchecked.
    EXPECT_EQ(layersSeen.size(), 4u);

    // A ray along z at x = 0 crosses every box that spans x = 0 at height 0.
    RayCollect ray({0, 0, -20}, {0, 0, 20});
    layered.rayTest({0, 0, -20}, {0, 0, 20}, ray);
    for (const auto& box : boxes)
        if (box->Min().x() <= 0 && box->Max().x() >= 0)
            EXPECT_TRUE(ray.found.contains(box.get())) << "the ray misses a box of layer " << box->layer;

    btVector3 worldMin, worldMax;
    layered.getBroadphaseAabb(worldMin, worldMax);
    for (const auto& box : boxes)
        for (int i = 0; i < 3; ++i) {
            // The reported bounds may be larger than the boxes, so they are only required to
            // enclose them.
            EXPECT_LE(worldMin[i], box->Min()[i]);
            EXPECT_GE(worldMax[i], box->Max()[i]);
        }
}

} // namespace
