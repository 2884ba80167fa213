#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Weapons {

// A k-d tree over 3D points (nanoflann, at most 32 points per leaf) with the four queries of target
// selection, each answerable through the tree or by a plain scan of the same points. Both ways feed
// the same result rules, so they give identical answers:
//
// - Distances are squared, computed by one function in single precision; "within r" means a squared
//   distance ≤ r × r (inclusive, like the weapons' own range check); a negative r holds nothing.
//   A point whose distance is not finite (a non-finite coordinate, an overflow) matches nothing.
// - Equal distances are broken by the lower point index.
// - Nearest and KNearest order by (distance, index); WithinRadius by index; FarthestWithin is the
//   largest distance, then the lowest index.
//
// An optional exclusion mask (one byte per point) hides points from a query: point i is absent when
// mask[i] & bits is not 0. Hidden points stay in the tree, so a frame can hide the characters it has
// reserved without a rebuild.
//
// Storage is kept across builds: Build copies the points into a reused array and re-indexes only
// when they differ from the last build (O(n) to compare). The tree's node pool (nanoflann's, in 8 KB
// blocks) is freed and refilled by each re-index.
class TargetPointTree {
public:
    enum class Method { Tree, Scan };

    struct Exclusion {
        std::span<const std::uint8_t> mask;
        std::uint8_t bits = 0;
        bool Excluded(std::uint32_t i) const { return bits != 0 && (mask[i] & bits) != 0; }
    };

    TargetPointTree();
    ~TargetPointTree();
    TargetPointTree(const TargetPointTree&) = delete;
    TargetPointTree& operator=(const TargetPointTree&) = delete;

    // Takes these points for the following queries. Method::Tree queries need the index: with
    // `index` true it is built now (skipped when the points equal those of the last index, unless
    // `force`); with false only scans may follow until the next Build with `index` true.
    // Returns whether the index was rebuilt.
    bool Build(std::span<const Engine::Vector3> points, bool index, bool force = false);
    // Builds the index over the points last given, if it is not current.
    void EnsureIndex();
    std::size_t Size() const { return points.size(); }
    // The index matches the points last given.
    bool IndexCurrent() const { return indexCurrent; }
    std::span<const Engine::Vector3> Points() const { return points; }

    // Method::Tree on an index that is not current scans instead (same answers, scan cost).

    // The nearest point; empty when no point matches.
    std::optional<std::uint32_t> Nearest(Engine::Vector3 from, Exclusion ex, Method m) const;
    // The k nearest points (fewer when fewer match), nearest first.
    void KNearest(Engine::Vector3 from, int k, Exclusion ex, Method m, std::vector<std::uint32_t>& out) const;
    // Every point within the radius, by ascending index.
    void WithinRadius(Engine::Vector3 from, float radius, Exclusion ex, Method m,
                      std::vector<std::uint32_t>& out) const;
    // The farthest point within the radius; empty when none lies within it.
    std::optional<std::uint32_t> FarthestWithin(Engine::Vector3 from, float radius, Exclusion ex,
                                                Method m) const;

    // The squared distance every query uses.
    static float SqrDistance(const float a[3], Engine::Vector3 b) {
        const float dx = a[0] - b.x;
        const float dy = a[1] - b.y;
        const float dz = a[2] - b.z;
        return dx * dx + dy * dy + dz * dz;
    }

private:
    struct Index;
    bool UseTree(Method m) const { return m == Method::Tree && indexCurrent; }

    std::vector<Engine::Vector3> points;
    // Indexes of the finite points, the tree's own point list.
    std::vector<std::uint32_t> finite;
    std::unique_ptr<Index> index;
    bool indexCurrent = false;
    // Reused by KNearest.
    mutable std::vector<std::pair<float, std::uint32_t>> best;
};

} // namespace Weapons
