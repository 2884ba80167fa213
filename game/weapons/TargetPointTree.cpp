#include "game/weapons/TargetPointTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nanoflann.hpp>

namespace Weapons {

namespace {

using Engine::Vector3;
using Exclusion = TargetPointTree::Exclusion;

constexpr std::size_t LeafSize = 32;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The bound handed to the tree's pruning, a little above the exact one. The tree's lower bounds
// on a cell's distance are sums updated in single precision, a few ulp off the exact value (the
// relative error stays below 1e-5 for any depth nanoflann reaches); with this slack no point that
// meets the exact bound is ever pruned. The result sets below compare against the exact bound, so
// the slack changes which points are looked at, never the answer. FLT_MIN keeps a bound of 0 open.
float Slack(float bound) {
    return bound * 1.0005f + FLT_MIN;
}

// The squared radius; negative (nothing within) for a negative or NaN radius.
float SquaredRadius(float radius) {
    return radius >= 0.0f ? radius * radius : -1.0f;
}

bool Finite(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool Same(std::span<const Vector3> a, std::span<const Vector3> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
}

// (distance, index) in the order of nearest first, ties to the lower index.
bool Nearer(std::pair<float, std::uint32_t> a, std::pair<float, std::uint32_t> b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

// The result rules, shared by the tree and the scan. `Accept` takes a point index (not the tree's).
struct KNearestSet {
    Exclusion ex;
    std::size_t k;
    std::vector<std::pair<float, std::uint32_t>>& best;

    float Bound() const { return best.size() < k ? Infinity : best.back().first; }
    void Accept(float d, std::uint32_t i) {
        if (ex.Excluded(i) || !std::isfinite(d)) return;
        const std::pair<float, std::uint32_t> entry{d, i};
        if (best.size() == k && !Nearer(entry, best.back())) return;
        if (best.size() == k) best.pop_back();
        best.insert(std::upper_bound(best.begin(), best.end(), entry, Nearer), entry);
    }
};

struct RadiusSet {
    Exclusion ex;
    float r2;
    std::vector<std::uint32_t>& out;

    float Bound() const { return r2; }
    void Accept(float d, std::uint32_t i) {
        if (!ex.Excluded(i) && std::isfinite(d) && d <= r2) out.push_back(i);
    }
};

struct FarthestSet {
    Exclusion ex;
    float r2;
    float bestD = -1.0f;
    std::optional<std::uint32_t> best;

    float Bound() const { return r2; }
    void Accept(float d, std::uint32_t i) {
        if (ex.Excluded(i) || !std::isfinite(d) || !(d <= r2)) return;
        if (!best || d > bestD || (d == bestD && i < *best)) bestD = d, best = i;
    }
};

} // namespace

// nanoflann's view of the finite points, and a metric that computes distances exactly as the scan.
struct TargetPointTree::Index {
    struct Cloud {
        const TargetPointTree* owner;
        std::size_t kdtree_get_point_count() const { return owner->finite.size(); }
        float kdtree_get_pt(std::uint32_t i, std::size_t dim) const {
            const Vector3& p = owner->points[owner->finite[i]];
            return dim == 0 ? p.x : dim == 1 ? p.y : p.z;
        }
        const Vector3& Point(std::uint32_t i) const { return owner->points[owner->finite[i]]; }
        template <class Box> bool kdtree_get_bbox(Box&) const { return false; }
    };

    struct Metric {
        using ElementType = float;
        using DistanceType = float;
        const Cloud& cloud;
        explicit Metric(const Cloud& c) : cloud(c) {}
        float evalMetric(const float* a, std::uint32_t b, std::size_t) const {
            return SqrDistance(a, cloud.Point(b));
        }
        template <typename U, typename V> float accum_dist(U a, V b, std::size_t) const {
            return (a - b) * (a - b);
        }
    };

    using Tree = nanoflann::KDTreeSingleIndexAdaptor<Metric, Cloud, 3, std::uint32_t>;

    // Adapts a result set to nanoflann: tree indexes become point indexes, and the pruning bound
    // gets its slack.
    template <class Set> struct Search {
        const Cloud& cloud;
        Set& set;
        float worstDist() const { return Slack(set.Bound()); }
        bool addPoint(float d, std::uint32_t local) {
            set.Accept(d, cloud.owner->finite[local]);
            return true;
        }
        bool full() const { return true; }
    };

    explicit Index(const TargetPointTree& owner)
        : cloud{&owner},
          tree(3, cloud,
               nanoflann::KDTreeSingleIndexAdaptorParams(
                   LeafSize, nanoflann::KDTreeSingleIndexAdaptorFlags::SkipInitialBuildIndex)) {}

    template <class Set> void Run(Vector3 from, Set& set) const {
        if (cloud.owner->finite.empty()) return;
        const float query[3] = {from.x, from.y, from.z};
        Search<Set> search{cloud, set};
        tree.findNeighbors(search, query, nanoflann::SearchParams(32, 0.0f, false));
    }

    Cloud cloud;
    Tree tree;
};

TargetPointTree::TargetPointTree() : index(std::make_unique<Index>(*this)) {}
TargetPointTree::~TargetPointTree() = default;

bool TargetPointTree::Build(std::span<const Vector3> newPoints, bool buildIndex, bool force) {
    if (force || !Same(points, newPoints)) {
        points.assign(newPoints.begin(), newPoints.end());
        indexCurrent = false;
    }
    if (!buildIndex || indexCurrent) return false;
    EnsureIndex();
    return true;
}

void TargetPointTree::EnsureIndex() {
    if (indexCurrent) return;
    finite.clear();
    for (std::uint32_t i = 0; i < points.size(); ++i)
        if (Finite(points[i])) finite.push_back(i);
    index->tree.buildIndex();
    indexCurrent = true;
}

namespace {
template <class Set> void Scan(std::span<const Vector3> points, Vector3 from, Set& set) {
    // Only a point within the set's bound can change the answer (Accept rejects the rest), so the
    // loop compares against a local copy of the bound and calls Accept rarely.
    const float query[3] = {from.x, from.y, from.z};
    float bound = set.Bound();
    const auto n = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const float d = TargetPointTree::SqrDistance(query, points[i]);
        if (d <= bound) {
            set.Accept(d, i);
            bound = set.Bound();
        }
    }
}
} // namespace

std::optional<std::uint32_t> TargetPointTree::Nearest(Vector3 from, Exclusion ex, Method m) const {
    best.clear();
    KNearestSet set{ex, 1, best};
    if (UseTree(m))
        index->Run(from, set);
    else
        Scan(points, from, set);
    if (best.empty()) return std::nullopt;
    return best.front().second;
}

void TargetPointTree::KNearest(Vector3 from, int k, Exclusion ex, Method m,
                               std::vector<std::uint32_t>& out) const {
    out.clear();
    if (k <= 0) return;
    best.clear();
    KNearestSet set{ex, static_cast<std::size_t>(k), best};
    if (UseTree(m))
        index->Run(from, set);
    else
        Scan(points, from, set);
    for (const auto& [d, i] : best)
        out.push_back(i);
}

void TargetPointTree::WithinRadius(Vector3 from, float radius, Exclusion ex, Method m,
                                   std::vector<std::uint32_t>& out) const {
    out.clear();
    RadiusSet set{ex, SquaredRadius(radius), out};
    if (set.r2 < 0.0f) return;
    if (UseTree(m)) {
        index->Run(from, set);
        std::sort(out.begin(), out.end());
    } else {
        Scan(points, from, set);
    }
}

std::optional<std::uint32_t> TargetPointTree::FarthestWithin(Vector3 from, float radius, Exclusion ex,
                                                             Method m) const {
    FarthestSet set{ex, SquaredRadius(radius), -1.0f, std::nullopt};
    if (set.r2 < 0.0f) return std::nullopt;
    if (UseTree(m))
        index->Run(from, set);
    else
        Scan(points, from, set);
    return set.best;
}

} // namespace Weapons
