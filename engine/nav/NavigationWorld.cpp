#include "engine/nav/NavigationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Nodes of the engine's own queries (destinations, paths, sampling): enough for a full search over
// meshes of a few thousand polygons; longer searches come back partial.
constexpr int QueryNodes = 4096;
// Paths are planned up to 256 polygons; longer ones come back partial.
constexpr int MaxPathPolygons = 256;
// The crowd's corridors hold 32 polygons (a shipped level's path has at most 5): a longer path is
// followed 32 polygons at a time, re-planned near the end of each. Small corridors keep a crowd's
// paths close together in memory, which the step reads for every agent.
constexpr int CorridorPolygons = 32;
// Cached paths (by start and end polygon) before the cache is emptied; a crowd starting from a few
// spawn areas toward one chest needs a handful.
constexpr std::size_t MaxCachedPaths = 4096;
constexpr int MaxSubSteps = 16;
// Sampling gives up on points farther than this from the mesh's bounds.
constexpr float MaxSampleReach = 1e6f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Vector3 FromArray(const float* p) {
    return {p[0], p[1], p[2]};
}
void ToArray(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
float SaneNonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct CachedPath {
    std::vector<dtPolyRef> polys;
    bool partial = false;
};

// Nearest point by straight-line distance over the polygons a box query visits.
class NearestQuery final : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& query, const float* point) : query(query), point(point) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], point, closest, nullptr))) continue;
            const float d = dtVdistSqr(point, closest);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                bestRef = refs[i];
                dtVcopy(best, closest);
            }
        }
    }
    const dtNavMeshQuery& query;
    const float* point;
    dtPolyRef bestRef = 0;
    float best[3] = {0, 0, 0};
    float bestDistanceSqr = std::numeric_limits<float>::max();
};

} // namespace

struct NavigationWorld::Impl {
    Impl(Time& time, Log& log) : time(time), log(log) {}

    Time& time;
    Log& log;
    NavigationSettings settings;
    std::shared_ptr<NavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<Crowd> crowd;
    dtQueryFilter filter;                    // every flag, every area at cost 1: "all areas"
    std::vector<Handle<NavMeshAgent>> slots; // by crowd index
    std::vector<char> used;                  // slot holds a crowd agent
    // What the write-back reads of a live agent, copied in the pass before the step (which reads
    // the agent anyway), so that the write-back touches only the agent's last written position.
    struct Live {
        NavMeshAgent* agent;
        Transform* transform;
        float angularSpeed;
        bool updatePosition, updateRotation, holding;
    };
    std::vector<Live> live; // by crowd index (agent null for none), during Update only
    int occupied = 0;
    std::vector<Handle<NavMeshAgent>> pending; // enabled, not placed; emptied entries are compacted
    std::unordered_map<std::uint64_t, CachedPath> pathCache;
    std::vector<dtPolyRef> pathBuffer = std::vector<dtPolyRef>(MaxPathPolygons);

    // --- queries

    // Whether a box around `center` can reach the mesh at all. Keeps far-off points away from the
    // library, whose tile lookups overflow on huge coordinates.
    bool BoxTouchesMesh(Vector3 center, Vector3 half) const {
        const Vector3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
        return center.x + half.x >= lo.x && center.x - half.x <= hi.x && center.y + half.y >= lo.y &&
               center.y - half.y <= hi.y && center.z + half.z >= lo.z && center.z - half.z <= hi.z;
    }

    bool Nearest(Vector3 point, Vector3 half, dtPolyRef& ref, float* nearest) const {
        ref = 0;
        if (!query || !Finite(point) || !BoxTouchesMesh(point, half)) return false;
        float c[3], e[3];
        ToArray(point, c);
        ToArray(half, e);
        return dtStatusSucceed(query->findNearestPoly(c, e, &filter, &ref, nearest)) && ref != 0;
    }

    // Nearest by straight-line distance within a cube of half side `reach`, clipped to the mesh.
    bool NearestWithin(const float* p, float reach, dtPolyRef& ref, float* out, float& distanceSqr) const {
        const Vector3 lo = mesh->BoundsMin() - Vector3{1, 1, 1}, hi = mesh->BoundsMax() + Vector3{1, 1, 1};
        const Vector3 point = FromArray(p);
        const Vector3 bmin = Vector3::Max(point - Vector3{reach, reach, reach}, lo);
        const Vector3 bmax = Vector3::Min(point + Vector3{reach, reach, reach}, hi);
        if (bmin.x > bmax.x || bmin.y > bmax.y || bmin.z > bmax.z) return false;
        float c[3], e[3];
        ToArray((bmin + bmax) * 0.5f, c);
        ToArray((bmax - bmin) * 0.5f, e);
        NearestQuery nq(*query, p);
        query->queryPolygons(c, e, &filter, &nq);
        if (!nq.bestRef) return false;
        ref = nq.bestRef;
        dtVcopy(out, nq.best);
        distanceSqr = nq.bestDistanceSqr;
        return true;
    }

    const CachedPath* FindPath(dtPolyRef start, dtPolyRef end, const float* startPos, const float* endPos) {
        const std::uint64_t key = (static_cast<std::uint64_t>(start) << 32) | static_cast<std::uint64_t>(end);
        if (auto it = pathCache.find(key); it != pathCache.end()) return &it->second;
        int count = 0;
        const dtStatus status = query->findPath(start, end, startPos, endPos, &filter, pathBuffer.data(),
                                                &count, MaxPathPolygons);
        if (dtStatusFailed(status) || count == 0) return nullptr;
        if (pathCache.size() >= MaxCachedPaths) pathCache.clear();
        CachedPath& path = pathCache[key];
        path.polys.assign(pathBuffer.begin(), pathBuffer.begin() + count);
        path.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) && path.polys.back() != end;
        return &path;
    }

    // --- crowd

    CrowdAgentParams ParamsFor(const NavMeshAgent& a) const {
        CrowdAgentParams p;
        p.radius = std::max(SaneNonNegative(a.radius), 0.01f);
        p.height = std::max(SaneNonNegative(a.height), 0.01f);
        p.maxAcceleration = SaneNonNegative(a.acceleration);
        p.maxSpeed = a.holding ? 0.0f : SaneNonNegative(a.speed);
        p.collisionQueryRange = p.radius * settings.neighbourRangeScale;
        p.pathOptimizationRange = p.radius * settings.pathOptimizationRangeScale;
        p.separationWeight = settings.separationWeight;
        p.anticipateTurns = settings.anticipateTurns;
        p.separation = settings.separation;
        p.optimizeVisibility = settings.optimizeVisibility;
        p.optimizeTopology = settings.optimizeTopology;
        p.avoidance = settings.avoidance != AvoidanceQuality::None;
        p.avoidanceType =
            p.avoidance ? static_cast<unsigned char>(static_cast<int>(settings.avoidance) - 1) : 0;
        return p;
    }

    // Moves the agent's transform to the crowd position when it is not already there.
    static void WritePosition(NavMeshAgent& a, Transform& t, const float* pos) {
        const Vector3 p = FromArray(pos);
        if (p == a.lastWritten) return;
        t.SetPosition(p);
        a.lastWritten = t.Position();
    }
    static void WriteTransform(NavMeshAgent& a, const float* pos) {
        if (a.updatePosition) WritePosition(a, a.GetTransform(), pos);
    }

    bool TryPlace(NavMeshAgent& a) {
        if (!crowd) return false;
        const Vector3 at = a.GetTransform().Position();
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(at, settings.placementExtents, ref, nearest)) {
            a.placementFailed = true;
            a.lastFailedPlacement = at;
            if (!a.warnedUnplaced) {
                a.warnedUnplaced = true;
                log.Warning(
                    "navigation agent on '{0}' is not near the navigation mesh at ({1}, {2}, {3}); it waits "
                    "until it is moved onto it",
                    a.GetGameObject().Name(), at.x, at.y, at.z);
            }
            return false;
        }
        a.holding = false;
        const CrowdAgentParams params = ParamsFor(a);
        int idx = crowd->Add(ref, nearest, params);
        if (idx < 0 && occupied >= settings.agentCapacity &&
            settings.agentCapacity < settings.maxAgentCapacity) {
            settings.agentCapacity = std::min(settings.agentCapacity * 2, settings.maxAgentCapacity);
            log.Info("navigation crowd grows to {0} agents", settings.agentCapacity);
            Rebuild();
            if (!crowd) return false;
            idx = crowd->Add(ref, nearest, params);
        }
        if (idx < 0) {
            a.placementFailed = false;
            if (!a.warnedUnplaced) {
                a.warnedUnplaced = true;
                log.Warning(
                    "navigation crowd is full ({0} agents); the agent on '{1}' waits for a free place",
                    settings.agentCapacity, a.GetGameObject().Name());
            }
            return false;
        }
        slots[static_cast<std::size_t>(idx)] = Handle<NavMeshAgent>(&a);
        used[static_cast<std::size_t>(idx)] = 1;
        ++occupied;
        a.crowdIndex = idx;
        a.placementFailed = false;
        a.warnedUnplaced = false;
        a.hasPath = false;
        a.lastWritten = Vector3{std::nanf(""), 0, 0}; // force the first write
        WriteTransform(a, nearest);
        return true;
    }

    void AddPending(NavMeshAgent& a) {
        a.pendingIndex = static_cast<int>(pending.size());
        pending.emplace_back(&a);
    }

    void RemoveFromCrowd(int idx) {
        crowd->Remove(idx);
        slots[static_cast<std::size_t>(idx)] = {};
        used[static_cast<std::size_t>(idx)] = 0;
        --occupied;
    }

    bool Replan(NavMeshAgent& a, Vector3 point) {
        const int idx = a.crowdIndex;
        dtPolyRef targetRef = 0;
        float targetPos[3];
        if (!Nearest(point, settings.destinationExtents, targetRef, targetPos)) return false;
        const float* at = crowd->Position(idx);
        const CachedPath* path = FindPath(crowd->Corridor(idx).getFirstPoly(), targetRef, at, targetPos);
        if (!path) return false;
        const dtPolyRef last = path->polys.back();
        float end[3];
        dtVcopy(end, targetPos);
        if (last != targetRef) query->closestPointOnPoly(last, targetPos, end, nullptr);
        // A path cut at the corridor's length keeps the real target, so the crowd asks for a new
        // plan near its end; an unreachable target is replaced by the reachable end, so it never
        // does.
        const bool keepTarget = last == targetRef || !path->partial;
        crowd->SetTarget(idx, keepTarget ? targetRef : last, keepTarget ? targetPos : end, end,
                         path->polys.data(), static_cast<int>(path->polys.size()));
        a.hasPath = true;
        return true;
    }

    // Path length left, from the corners when they reach the end, otherwise along the whole corridor.
    float Remaining(int idx) const {
        const CrowdAgent& ag = crowd->Agent(idx);
        const dtPathCorridor& corridor = crowd->Corridor(idx);
        const float* pos = crowd->Position(idx);
        float sum = 0;
        const float* prev = pos;
        for (int i = 0; i < ag.ncorners; ++i) {
            sum += dtVdist(prev, &ag.cornerVerts[i * 3]);
            prev = &ag.cornerVerts[i * 3];
            if (ag.cornerFlags[i] & DT_STRAIGHTPATH_END) return sum;
        }
        float corners[MaxPathPolygons * 3];
        int count = 0;
        if (dtStatusFailed(query->findStraightPath(pos, corridor.getTarget(), corridor.getPath(),
                                                   corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                   MaxPathPolygons)))
            return 0;
        sum = 0;
        prev = pos;
        for (int i = 0; i < count; ++i) {
            sum += dtVdist(prev, &corners[i * 3]);
            prev = &corners[i * 3];
        }
        return sum;
    }

    // The passes over the crowd visit every agent's component and transform, which lie apart from
    // the crowd's own arrays (read in slot order, which the processor's prefetchers follow): with
    // thousands of agents nearly each first touch misses the caches. The pass before the step
    // fetches ahead in steps (the registry record 16 slots on, then the component 8 on, then the
    // transform 4 on, once the component that points to it has arrived); the write-back, which
    // finds both pointers in its own copy, fetches the agent's last written position and the
    // transform 8 on. So the loads of several agents overlap. Hints only: nothing here changes what
    // the passes do.
    static constexpr std::size_t FarAhead = 16, Ahead = 8, NearAhead = 4;

    // The agent's flags and fields, past the first 64 bytes of its object (the virtual table pointer
    // and the name, which the passes do not read): fewer lines in flight leave room for more agents.
    static void PrefetchAgent(const NavMeshAgent* a) {
        if (a) Prefetch(reinterpret_cast<const char*>(a) + 64, sizeof(NavMeshAgent) - 64);
    }

    void FetchAhead(std::size_t i) const {
        const std::size_t n = slots.size();
        if (i + FarAhead < n && used[i + FarAhead]) slots[i + FarAhead].Prefetch();
        if (i + Ahead < n && used[i + Ahead]) PrefetchAgent(slots[i + Ahead].Get());
        if (i + NearAhead < n && used[i + NearAhead])
            if (const NavMeshAgent* a = slots[i + NearAhead].Get()) a->GetTransform().PrefetchPose();
    }

    void FetchLiveAhead(std::size_t i) const {
        if (i + Ahead >= live.size()) return;
        const Live& l = live[i + Ahead];
        if (!l.agent) return;
        if (l.updatePosition) Prefetch(&l.agent->lastWritten, sizeof(l.agent->lastWritten));
        l.transform->PrefetchPose();
    }

    // Distance to the end when it is among the next corners; infinity otherwise.
    static float NearEnd(const CrowdAgent& ag, const float* pos) {
        float sum = 0;
        const float* prev = pos;
        for (int i = 0; i < ag.ncorners; ++i) {
            sum += dtVdist(prev, &ag.cornerVerts[i * 3]);
            prev = &ag.cornerVerts[i * 3];
            if (ag.cornerFlags[i] & DT_STRAIGHTPATH_END) return sum;
        }
        return std::numeric_limits<float>::infinity();
    }

    void Rebuild() {
        // Everyone enabled, in slot order then waiting order, with their destinations.
        struct Carried {
            Handle<NavMeshAgent> agent;
            bool hadPath;
        };
        std::vector<Carried> carried;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (used[i])
                if (NavMeshAgent* a = slots[i].Get()) carried.push_back({slots[i], a->hasPath});
        for (auto& h : pending)
            if (h.Get()) carried.push_back({h, false});
        for (Carried& c : carried) {
            NavMeshAgent* a = c.agent.Get();
            a->crowdIndex = -1;
            a->pendingIndex = -1;
            a->hasPath = false;
            a->holding = false;
            a->placementFailed = false;
            a->warnedUnplaced = false;
        }
        crowd.reset();
        query.reset();
        slots.clear();
        used.clear();
        pending.clear();
        occupied = 0;
        pathCache.clear();
        if (mesh) {
            dtNavMesh* nav = mesh->Internal().mesh;
            query.reset(dtAllocNavMeshQuery());
            crowd = std::make_unique<Crowd>();
            if (!query || dtStatusFailed(query->init(nav, QueryNodes)) ||
                !crowd->Init(settings.agentCapacity, settings.maxAgentRadius, nav, CorridorPolygons)) {
                log.Error("navigation: could not create the crowd for {0} agents", settings.agentCapacity);
                crowd.reset();
                query.reset();
            } else {
                ConfigureAvoidance();
                slots.assign(static_cast<std::size_t>(settings.agentCapacity), {});
                used.assign(static_cast<std::size_t>(settings.agentCapacity), 0);
            }
        }
        for (Carried& c : carried) {
            NavMeshAgent* a = c.agent.Get();
            if (!a || !a->IsActiveAndEnabled()) continue;
            if (TryPlace(*a)) {
                if (c.hadPath) Replan(*a, a->destination);
            } else {
                AddPending(*a);
            }
        }
    }

    void ConfigureAvoidance() {
        dtObstacleAvoidanceParams p = crowd->AvoidanceParams(0);
        struct Level {
            float velBias;
            unsigned char divs, rings, depth;
        };
        static constexpr Level levels[4] = {
            {0.5f, 5, 2, 1}, {0.4f, 5, 2, 2}, {0.4f, 7, 2, 3}, {0.4f, 7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            p.velBias = levels[i].velBias;
            p.adaptiveDivs = levels[i].divs;
            p.adaptiveRings = levels[i].rings;
            p.adaptiveDepth = levels[i].depth;
            crowd->SetAvoidanceParams(i, p);
        }
    }

    NavigationSettings Clamped(NavigationSettings s) const {
        bool changed = false;
        auto clampF = [&](float& v, float lo, float hi) {
            const float c = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
            if (c != v) changed = true;
            v = c;
        };
        if (s.maxAgentCapacity < 1 || s.maxAgentCapacity > 65535) {
            s.maxAgentCapacity = std::clamp(s.maxAgentCapacity, 1, 65535);
            changed = true;
        }
        if (s.agentCapacity < 1 || s.agentCapacity > s.maxAgentCapacity) {
            s.agentCapacity = std::clamp(s.agentCapacity, 1, s.maxAgentCapacity);
            changed = true;
        }
        clampF(s.maxAgentRadius, 0.01f, 100.0f);
        clampF(s.neighbourRangeScale, 0.1f, 100.0f);
        clampF(s.pathOptimizationRangeScale, 0.1f, 1000.0f);
        clampF(s.separationWeight, 0.0f, 100.0f);
        clampF(s.replanInterval, 0.0f, 3600.0f);
        clampF(s.maxStepSeconds, 0.005f, 1.0f);
        for (int k = 0; k < 3; ++k) {
            clampF(s.placementExtents[k], 0.01f, 1000.0f);
            clampF(s.destinationExtents[k], 0.01f, 1000.0f);
        }
        if (changed)
            log.Warning("navigation settings out of range were clamped (agent capacity {0})",
                        s.agentCapacity);
        return s;
    }
};

NavigationWorld::NavigationWorld(Time& time, Log& log) : impl(std::make_unique<Impl>(time, log)) {}

NavigationWorld::~NavigationWorld() {
    // Agents still alive (a context being torn down) must not point at slots of a freed crowd.
    for (auto& h : impl->slots)
        if (NavMeshAgent* a = h.Get()) a->crowdIndex = -1;
    for (auto& h : impl->pending)
        if (NavMeshAgent* a = h.Get()) a->pendingIndex = -1;
}

const NavigationSettings& NavigationWorld::Settings() const {
    return impl->settings;
}

void NavigationWorld::SetSettings(const NavigationSettings& settings) {
    impl->settings = impl->Clamped(settings);
    impl->Rebuild();
}

void NavigationWorld::SetMesh(std::shared_ptr<NavMesh> mesh) {
    impl->mesh = std::move(mesh);
    impl->Rebuild();
}

const NavMesh* NavigationWorld::Mesh() const {
    return impl->mesh.get();
}
bool NavigationWorld::HasMesh() const {
    return impl->mesh != nullptr;
}
int NavigationWorld::AgentCapacity() const {
    return impl->settings.agentCapacity;
}

int NavigationWorld::AgentCount() const {
    int count = 0;
    for (std::size_t i = 0; i < impl->slots.size(); ++i)
        if (impl->used[i] && impl->slots[i].IsAlive()) ++count;
    return count;
}

bool NavigationWorld::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!impl->query || !Finite(point) || std::isnan(maxDistance) || maxDistance < 0) return false;
    // Search a small cube first and widen it: a nearest point at distance d inside a cube of half
    // side r >= d is nearest overall. The widest cube needed just covers the mesh from the point.
    const Vector3 lo = impl->mesh->BoundsMin(), hi = impl->mesh->BoundsMax();
    // The library's point-to-polygon math overflows on huge coordinates; nothing that far counts.
    const Vector3 gap = Vector3::Max(Vector3::Max(lo - point, point - hi), Vector3::Zero());
    if (gap.Magnitude() > MaxSampleReach) return false;
    float cover = 0;
    for (int k = 0; k < 3; ++k)
        cover = std::max({cover, std::fabs(point[k] - lo[k]), std::fabs(point[k] - hi[k])});
    const float limit = std::min(maxDistance, cover + 1.0f);
    float p[3];
    ToArray(point, p);
    float reach = std::min(limit, 2.0f);
    dtPolyRef ref = 0;
    float best[3];
    float bestSqr = std::numeric_limits<float>::max();
    for (;;) {
        const bool found = impl->NearestWithin(p, reach, ref, best, bestSqr);
        if (found && std::sqrt(bestSqr) <= reach) break;
        if (reach >= limit) break;
        reach = std::min(limit, std::max(reach * 4.0f, found ? std::sqrt(bestSqr) : 0.0f));
    }
    if (!ref) return false;
    const float distance = std::sqrt(bestSqr);
    if (distance > maxDistance) return false;
    hit = {FromArray(best), distance, true};
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path = {};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!impl->Nearest(from, impl->settings.placementExtents, startRef, start) ||
        !impl->Nearest(to, impl->settings.destinationExtents, endRef, end))
        return false;
    std::vector<dtPolyRef> polys(MaxPathPolygons);
    int count = 0;
    const dtStatus status = impl->query->findPath(startRef, endRef, start, end, &impl->filter, polys.data(),
                                                  &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    const bool reached = polys[static_cast<std::size_t>(count - 1)] == endRef;
    if (!reached)
        impl->query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
    std::vector<float> corners(MaxPathPolygons * 3);
    int cornerCount = 0;
    if (dtStatusFailed(impl->query->findStraightPath(start, end, polys.data(), count, corners.data(), nullptr,
                                                     nullptr, &cornerCount, MaxPathPolygons)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(FromArray(&corners[static_cast<std::size_t>(i) * 3]));
    path.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    if (agent.crowdIndex >= 0 || agent.pendingIndex >= 0) return;
    agent.hasPath = false;
    agent.holding = false;
    agent.placementFailed = false;
    agent.warnedUnplaced = false;
    if (!impl->TryPlace(agent)) impl->AddPending(agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    if (agent.crowdIndex >= 0 && impl->crowd) impl->RemoveFromCrowd(agent.crowdIndex);
    if (agent.pendingIndex >= 0 && static_cast<std::size_t>(agent.pendingIndex) < impl->pending.size())
        impl->pending[static_cast<std::size_t>(agent.pendingIndex)] = {};
    agent.crowdIndex = -1;
    agent.pendingIndex = -1;
    agent.hasPath = false;
    agent.holding = false;
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 point) {
    if (agent.crowdIndex < 0 || !Finite(point)) return false;
    if (!impl->Replan(agent, point)) return false;
    agent.destination = point;
    const float interval = impl->settings.replanInterval;
    agent.replanTimer = interval * static_cast<float>(agent.crowdIndex % 16 + 1) / 16.0f;
    return true;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    if (agent.crowdIndex >= 0) impl->crowd->ResetTarget(agent.crowdIndex);
    agent.hasPath = false;
}

void NavigationWorld::Move(NavMeshAgent& agent, Vector3 offset) {
    if (agent.crowdIndex < 0 || !Finite(offset)) return;
    Crowd& crowd = *impl->crowd;
    float target[3];
    ToArray(FromArray(crowd.Position(agent.crowdIndex)) + offset, target);
    crowd.MovePosition(agent.crowdIndex, target, impl->filter);
    if (offset == Vector3::Zero() && agent.hasPath) impl->Replan(agent, agent.destination);
    impl->WriteTransform(agent, crowd.Position(agent.crowdIndex));
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 point) {
    if (agent.crowdIndex < 0) {
        // Not placed yet: try to place it there.
        if (agent.pendingIndex < 0 || !Finite(point)) return false;
        dtPolyRef ref = 0;
        float nearest[3];
        if (!impl->Nearest(point, impl->settings.placementExtents, ref, nearest)) return false;
        impl->pending[static_cast<std::size_t>(agent.pendingIndex)] = {};
        agent.pendingIndex = -1;
        agent.GetTransform().SetPosition(FromArray(nearest));
        if (impl->TryPlace(agent)) return true;
        impl->AddPending(agent);
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl->Nearest(point, impl->settings.placementExtents, ref, nearest)) return false;
    impl->crowd->ResetTarget(agent.crowdIndex);
    impl->crowd->ResetAt(agent.crowdIndex, ref, nearest);
    agent.hasPath = false;
    impl->WriteTransform(agent, nearest);
    return true;
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0 || agent.isStopped || agent.holding) return {};
    return FromArray(impl->crowd->Agent(agent.crowdIndex).vel);
}

Vector3 NavigationWorld::DesiredVelocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0 || agent.isStopped || agent.holding) return {};
    return FromArray(impl->crowd->Agent(agent.crowdIndex).nvel);
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0 || !agent.hasPath) return 0;
    return impl->Remaining(agent.crowdIndex);
}

bool NavigationWorld::PathPending(const NavMeshAgent& agent) const {
    // Paths are planned at once, also when the crowd asks for a new plan near a long path's end
    // (answered in the same step): nothing is ever left pending between frames.
    return agent.crowdIndex >= 0 && impl->crowd->Agent(agent.crowdIndex).replanDue;
}

void NavigationWorld::Update() {
    Impl& m = *impl;
    if (!m.crowd) return;
    const float dt = m.time.DeltaTime();

    // Agents whose object was destroyed this frame (or that were freed) leave the crowd before
    // anything moves; returns the live agent of a used slot, or null once it has left.
    auto liveAgent = [&m](std::size_t i) -> NavMeshAgent* {
        NavMeshAgent* a = m.slots[i].Get();
        if (a && a->IsActiveAndEnabled()) return a;
        m.RemoveFromCrowd(static_cast<int>(i));
        if (a) a->crowdIndex = -1;
        return nullptr;
    };

    // 1. Waiting agents (frames where some wait are rare: spawns, a full crowd): the leavers go
    // first so their places are free, then those that moved since their last failed try (or met a
    // full crowd) are tried again.
    if (!m.pending.empty()) {
        for (std::size_t i = 0; i < m.slots.size(); ++i)
            if (m.used[i]) liveAgent(i);
        std::vector<Handle<NavMeshAgent>> waiting;
        waiting.swap(m.pending);
        for (auto& h : waiting) {
            NavMeshAgent* a = h.Get();
            if (!a || a->pendingIndex < 0) continue;
            a->pendingIndex = -1;
            if (!a->IsActiveAndEnabled()) continue;
            if (a->placementFailed && a->GetTransform().Position() == a->lastFailedPlacement) {
                m.AddPending(*a);
                continue;
            }
            if (!m.TryPlace(*a)) m.AddPending(*a);
        }
    }

    // 2. In one pass over the crowd (each agent is visited once before the step, which matters with
    // thousands of them): leavers, outside moves, holds and changed fields. The live agents are
    // kept by slot for the write-back, which runs no game code in between.
    m.live.assign(m.slots.size(), Impl::Live{});
    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        m.FetchAhead(i);
        if (!m.used[i]) continue;
        NavMeshAgent* live = liveAgent(i);
        if (!live) continue;
        NavMeshAgent& a = *live;
        const int idx = static_cast<int>(i);
        Crowd& crowd = *m.crowd;
        if (a.updatePosition) {
            const Vector3 at = a.GetTransform().Position();
            if (!(at == a.lastWritten)) {
                dtPolyRef ref = 0;
                float nearest[3];
                if (m.Nearest(at, m.settings.placementExtents, ref, nearest)) {
                    crowd.ResetAt(idx, ref, nearest);
                    if (a.hasPath && !m.Replan(a, a.destination)) {
                        crowd.ResetTarget(idx);
                        a.hasPath = false;
                    }
                }
                a.lastWritten = Vector3{std::nanf(""), 0, 0}; // write the placed position back below
            }
        }
        CrowdAgent& ag = crowd.Agent(idx);
        const bool arrived = a.hasPath && Impl::NearEnd(ag, crowd.Position(idx)) <=
                                              std::max(SaneNonNegative(a.stoppingDistance), 1e-3f);
        const bool hold = a.isStopped || arrived;
        if (hold) {
            dtVset(ag.vel, 0, 0, 0);
            dtVset(ag.nvel, 0, 0, 0);
            dtVset(ag.dvel, 0, 0, 0);
        }
        a.holding = hold;
        m.live[i] = {
            live, &a.GetTransform(), SaneNonNegative(a.angularSpeed), a.updatePosition, a.updateRotation,
            hold};
        const CrowdAgentParams params = m.ParamsFor(a);
        if (!(params == ag.params)) crowd.SetParams(idx, params);
        if (m.settings.replanInterval > 0 && a.hasPath && dt > 0) {
            a.replanTimer -= dt;
            if (a.replanTimer <= 0) {
                a.replanTimer += m.settings.replanInterval;
                m.Replan(a, a.destination);
            }
        }
    }

    // 3. The crowd step, in sub-steps no longer than the setting.
    if (dt > 0) {
        const int steps =
            std::clamp(static_cast<int>(std::ceil(dt / m.settings.maxStepSeconds)), 1, MaxSubSteps);
        for (int s = 0; s < steps; ++s)
            m.crowd->Update(dt / static_cast<float>(steps), m.filter);
    }

    // 4. Write back.
    for (std::size_t i = 0; i < m.live.size(); ++i) {
        m.FetchLiveAhead(i);
        const Impl::Live& l = m.live[i];
        if (!l.agent) continue;
        NavMeshAgent& a = *l.agent;
        const int idx = static_cast<int>(i);
        CrowdAgent& ag = m.crowd->Agent(idx);
        if (l.holding) dtVset(ag.vel, 0, 0, 0);
        if (ag.replanDue) {
            // A long path cut at the corridor's length is near its end: plan the rest. Failing that,
            // the agent keeps walking the corridor it has, without a path.
            ag.replanDue = false;
            if (!m.Replan(a, a.destination)) ag.targetState = CrowdTarget::Failed;
        }
        if (ag.targetState == CrowdTarget::Failed) a.hasPath = false;
        Transform& t = *l.transform;
        if (l.updatePosition) Impl::WritePosition(a, t, m.crowd->Position(idx));
        if (l.updateRotation && dt > 0) {
            const Vector3 v{ag.vel[0], 0, ag.vel[2]};
            if (v.SqrMagnitude() > 1e-6f)
                t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(v),
                                                        l.angularSpeed * dt));
        }
    }
}

} // namespace Engine
