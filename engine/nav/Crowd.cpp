/*
 * Steps a crowd of agents over a Detour navigation mesh. An agent is a slot index shared by
 * parallel arrays: steering state, body, height, path corridor, nearby walls and occupied flag.
 * Init has to succeed before agents are added. Paths are handed in through SetTarget, and
 * `replanDue` marks an agent whose cut-short path is running out. Update runs its stages in a
 * fixed order: timers, neighbours, steering into `dvel`, avoidance into `nvel`, integration into
 * `vel` and position, collision push-out, and last the move that puts bodies back on the mesh.
 */
#include "engine/nav/Crowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <recastnavigation/DetourCommon.h>

namespace Engine {

namespace {

// Nodes of the crowd's own query: the small searches of path optimisation and wall gathering.
constexpr int QueryNodes = 512;
// A cut corridor asks for a new plan once fewer polygons than this remain, after this long.
constexpr int ReplanLookahead = 10;
constexpr float ReplanDelay = 1.0f;
// An agent's path is optimised locally after this long; one agent per step, the longest waiting.
constexpr float TopologyOptimizationDelay = 0.5f;
// Share of the overlap each collision pass removes (half per agent of a pair).
constexpr float CollisionResolveFactor = 0.7f;
// Two agents that overlap only each other keep 0.3 of the overlap after a pass, so four passes
// leave under 1 percent.
constexpr int CollisionPasses = 4;

// Keeps `neis` sorted by distance, at most MaxNeighbours; a new one goes before equal distances.
int AddNeighbour(int idx, float dist, CrowdNeighbour* neis, int n) {
    constexpr int max = CrowdAgent::MaxNeighbours;
    int at = n;
    if (n > 0 && dist < neis[n - 1].dist) {
        at = 0;
        while (at < n && dist > neis[at].dist)
            ++at;
        // The cap keeps the move inside the array; when the list is full the farthest entry is
        // overwritten. With room for 6, all taken, an insertion at index 2 moves 3 entries and the
        // last one drops out.
        const int moved = std::min(n - at, max - at - 1);
        if (moved > 0) std::memmove(&neis[at + 1], &neis[at], sizeof(CrowdNeighbour) * moved);
    } else if (n >= max) {
        return n;
    }
    neis[at] = {idx, dist};
    return std::min(n + 1, max);
}

// Corners are packed as three floats each; `k` must be below `ncorners`.
const float* Corner(const CrowdAgent& a, int k) {
    return &a.cornerVerts[static_cast<std::size_t>(k) * 3];
}

// The direction toward the first corner, bent toward the second so the agent cuts the turn.
void SmoothSteerDirection(const CrowdAgent& a, const float* pos, float* dir) {
    if (!a.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = Corner(a, 0);
    // With a single corner this is the first one again, and the formula below then reduces to the
    // straight direction.
    const float* p1 = Corner(a, std::min(1, a.ncorners - 1));
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, pos);
    dtVsub(dir1, p1, pos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    // Half the first leg's length is taken off along the direction to the second corner, which
    // swings the start of the turn out to the other side. From the origin with corners at (0, 0,
    // 4) and (3, 0, 4), dir1 is (0.6, 0, 0.8), so the result is (-1.2, 0, 2.4) before normalising.
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightSteerDirection(const CrowdAgent& a, const float* pos, float* dir) {
    if (!a.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &a.cornerVerts[0], pos);
    dir[1] = 0;
    dtVnormalize(dir);
}

// Ground distance to the path's end when it is the last corner found, capped at `range`.
float DistanceToGoal(const CrowdAgent& a, const float* pos, float range) {
    // Returning `range` means no slowing down in Steer. The same happens below while the last
    // corner found is just a bend and not the end of the path.
    if (!a.ncorners) return range;
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
    return std::min(dtVdist2D(pos, Corner(a, a.ncorners - 1)), range);
}

} // namespace

// Detour's objects have to go back through its own free functions, hence the custom deleters. All
// avoidance types begin with the same settings until SetAvoidanceParams changes one.
Crowd::Crowd() : query(nullptr, dtFreeNavMeshQuery), avoidance(nullptr, dtFreeObstacleAvoidanceQuery) {
    for (dtObstacleAvoidanceParams& p : avoidanceParams) {
        p = {};
        p.velBias = 0.4f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 5;
    }
}

Crowd::~Crowd() = default;

// Drops all earlier agents first, so it can be called again, and leaves the agent arrays empty
// when it returns false. The query keeps using `mesh` without owning it, so the mesh must outlive
// the crowd's use of it.
bool Crowd::Init(int capacity, float maxAgentRadius, dtNavMesh* mesh, int maxPath) {
    agents.clear();
    bodies.clear();
    heights.clear();
    occupied.clear();
    corridors.reset();
    boundaries.reset();
    freeHint = 0;
    query.reset(dtAllocNavMeshQuery());
    avoidance.reset(dtAllocObstacleAvoidanceQuery());
    if (!query || dtStatusFailed(query->init(mesh, QueryNodes)) || !avoidance ||
        !avoidance->init(CrowdAgent::MaxNeighbours, 8) || capacity < 1 || maxPath < 1)
        return false;
    const auto n = static_cast<std::size_t>(capacity);
    corridors = std::make_unique<dtPathCorridor[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The library's corridor takes fewer polygons than it is sized for (one slot stays free).
        if (!corridors[i].init(maxPath + 1)) {
            corridors.reset();
            return false;
        }
    }
    boundaries = std::make_unique<dtLocalBoundary[]>(n);
    agents.resize(n);
    bodies.resize(n, Body{{0, 0, 0}, 0});
    heights.resize(n, 0.0f);
    occupied.resize(n, 0);
    // Both lists hold at most one entry per slot, so filling them in Update never needs to
    // allocate.
    walking.reserve(n);
    points.reserve(n);
    // Cells of 0.7 radii gave the fewest agents looked at per neighbour search in level crowds,
    // about 20 at both 1,000 and 10,000 characters (1 radius: 24 and 30, the larger crowd being
    // denser), and the fastest step.
    gridCell = 0.7f * maxAgentRadius;
    this->maxPath = maxPath;
    return true;
}

void Crowd::SetAvoidanceParams(int type, const dtObstacleAvoidanceParams& params) {
    if (type >= 0 && type < AvoidanceTypes) avoidanceParams[type] = params;
}

// An out-of-range type is clamped to the nearest valid one here, whereas SetAvoidanceParams
// ignores it.
const dtObstacleAvoidanceParams& Crowd::AvoidanceParams(int type) const {
    return avoidanceParams[std::clamp(type, 0, AvoidanceTypes - 1)];
}

// Returns the lowest free slot, or -1 when the crowd is full. The slot's old state is replaced
// before SetParams and ResetAt fill it, so nothing carries over from an agent removed earlier.
int Crowd::Add(dtPolyRef ref, const float* pos, const CrowdAgentParams& params) {
    const int n = Capacity();
    int idx = freeHint;
    while (idx < n && occupied[static_cast<std::size_t>(idx)])
        ++idx;
    if (idx >= n) return -1;
    // Every slot below freeHint is occupied, which is why the search may start there. If slots 0
    // to 4 are taken and 3 and then 1 are removed, the hint falls to 1 and the next two adds
    // return 1 and 3.
    freeHint = idx + 1;
    agents[static_cast<std::size_t>(idx)] = CrowdAgent{};
    occupied[static_cast<std::size_t>(idx)] = 1;
    SetParams(idx, params);
    ResetAt(idx, ref, pos);
    return idx;
}

// Just frees the slot; its data stays until Add reuses it. Update gathers neighbours afresh from
// occupied slots, so old lists that name this agent do no harm.
void Crowd::Remove(int idx) {
    if (!Active(idx)) return;
    occupied[static_cast<std::size_t>(idx)] = 0;
    freeHint = std::min(freeHint, idx);
}

// Radius and height are copied into the compact arrays that the neighbour, avoidance and collision
// loops read. Changing `params` directly would leave those copies out of step.
void Crowd::SetParams(int idx, const CrowdAgentParams& params) {
    const auto i = static_cast<std::size_t>(idx);
    agents[i].params = params;
    bodies[i].radius = params.radius;
    heights[i] = params.height;
}

// Puts the agent at `pos` on polygon `ref`, at rest, with a corridor of that one polygon. The
// target fields are left as they were, so a new path has to come through SetTarget.
void Crowd::ResetAt(int idx, dtPolyRef ref, const float* pos) {
    const auto i = static_cast<std::size_t>(idx);
    CrowdAgent& a = agents[i];
    corridors[i].reset(ref, pos);
    boundaries[i].reset();
    a.topologyOptTime = 0;
    a.targetReplanTime = 0;
    a.nneis = 0;
    a.ncorners = 0;
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    dtVset(a.vel, 0, 0, 0);
    dtVcopy(bodies[i].pos, pos);
    a.desiredSpeed = 0;
}

// `targetRef` and `targetPos` record the goal, while `end` is where the supplied corridor stops;
// the two differ when the path doesn't reach the goal.
void Crowd::SetTarget(int idx, dtPolyRef targetRef, const float* targetPos, const float* end,
                      const dtPolyRef* polys, int count) {
    const auto i = static_cast<std::size_t>(idx);
    CrowdAgent& a = agents[i];
    a.targetRef = targetRef;
    dtVcopy(a.targetPos, targetPos);
    // A longer path is followed as far as the corridor holds, and planned again near its end.
    count = std::clamp(count, 0, maxPath);
    corridors[i].setCorridor(end, polys, count);
    a.targetState = CrowdTarget::Valid;
    a.targetReplanTime = 0;
    // True when the last polygon kept isn't the goal's, whether the clamp cut the path or it
    // already ended elsewhere. With maxPath 4, a six-polygon path keeps polys[3] as its last and
    // is marked as cut.
    a.cutShort = count > 0 && polys[count - 1] != targetRef;
    a.replanDue = false;
    a.ncorners = 0;
}

// Clearing `dvel` matters because Steer skips agents without a target and would otherwise pass on
// the last desired velocity.
void Crowd::ResetTarget(int idx) {
    CrowdAgent& a = agents[static_cast<std::size_t>(idx)];
    a.targetRef = 0;
    dtVset(a.targetPos, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    a.targetState = CrowdTarget::None;
    a.cutShort = false;
    a.replanDue = false;
}

// The corridor slides toward `pos` along the mesh, and the body takes the point it reached, which
// may fall short of `pos`.
void Crowd::MovePosition(int idx, const float* pos, const dtQueryFilter& filter) {
    const auto i = static_cast<std::size_t>(idx);
    corridors[i].movePosition(pos, query.get(), &filter);
    dtVcopy(bodies[i].pos, corridors[i].getPos());
}

void Crowd::Update(float dt, const dtQueryFilter& filter) {
    // Rebuilt each step in rising slot order, so the later stages loop over occupied slots alone
    // and adding or removing agents between steps needs no upkeep.
    walking.clear();
    for (std::size_t i = 0; i < occupied.size(); ++i)
        if (occupied[i]) walking.push_back(static_cast<int>(i));
    if (walking.empty()) return;
    UpdateTimers(dt, filter);
    FindNeighbours(filter);
    // Avoid can be skipped when no agent uses avoidance, since Steer has then already written each
    // `nvel`.
    if (Steer(filter)) Avoid();
    Integrate(dt);
    ResolveCollisions();
    MoveAlongMesh(filter);
}

// Ages the replan and optimisation timers. SetTarget restarts the replan timer, so a new path runs
// for ReplanDelay before another can be requested.
void Crowd::UpdateTimers(float dt, const dtQueryFilter& filter) {
    int best = -1;
    float bestTime = 0;
    for (const int i : walking) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        a.targetReplanTime += dt;
        if (a.targetState == CrowdTarget::None) continue;
        if (a.targetState == CrowdTarget::Valid && a.cutShort && a.targetReplanTime > ReplanDelay &&
            corridors[static_cast<std::size_t>(i)].getPathCount() < ReplanLookahead)
            a.replanDue = true;
        if (!a.params.optimizeTopology) continue;
        a.topologyOptTime += dt;
        // Picks the single longest-waiting agent, which bounds the search cost per step however
        // large the crowd is. With waits of 0.6, 0.9 and 0.5 the second is served, its timer
        // restarts, and the others keep ageing until their turn.
        if (a.topologyOptTime >= TopologyOptimizationDelay && (best < 0 || a.topologyOptTime > bestTime)) {
            best = i;
            bestTime = a.topologyOptTime;
        }
    }
    if (best >= 0) {
        corridors[static_cast<std::size_t>(best)].optimizePathTopology(query.get(), &filter);
        agents[static_cast<std::size_t>(best)].topologyOptTime = 0;
    }
}

// The lists made here serve steering, avoidance and all collision passes of the step, so a body
// outside an agent's list isn't pushed away from it until a later step. All positions go into the
// grid before the first query, so agents see the same snapshot.
void Crowd::FindNeighbours(const dtQueryFilter& filter) {
    points.clear();
    for (const int i : walking) {
        const Body& b = bodies[static_cast<std::size_t>(i)];
        points.push_back({b.pos[0], b.pos[1], b.pos[2], heights[static_cast<std::size_t>(i)], i});
    }
    grid.Build(points, gridCell);
    for (const int i : walking) {
        const auto si = static_cast<std::size_t>(i);
        CrowdAgent& a = agents[si];
        const float* pos = bodies[si].pos;
        const float range = a.params.collisionQueryRange;
        if (a.params.avoidance) {
            // Walls for the velocity sampling, gathered again once the agent has moved a quarter of
            // its range.
            dtLocalBoundary& boundary = boundaries[si];
            // A boundary cleared by ResetAt counts as invalid, so a freshly placed agent gathers
            // its walls on its first step.
            if (dtVdist2DSqr(pos, boundary.getCenter()) > dtSqr(range * 0.25f) ||
                !boundary.isValid(query.get(), &filter))
                boundary.update(corridors[si].getFirstPoly(), pos, range, query.get(), &filter);
        }
        const float height = heights[si];
        const float rangeSqr = range * range;
        int n = 0;
        grid.QueryNearest(
            pos[0], pos[2], range,
            [&](const CrowdGrid::Point& other) {
                if (other.id == i) return;
                // Skips agents on another level, such as a bridge above: with heights 2 and 1, a
                // vertical gap of 1.5 or more rules the pair out.
                if (std::fabs(pos[1] - other.y) >= (height + other.height) * 0.5f) return;
                const float dx = pos[0] - other.x, dz = pos[2] - other.z;
                const float distSqr = dx * dx + dz * dz;
                if (distSqr > rangeSqr) return;
                n = AddNeighbour(other.id, distSqr, a.neis, n);
            },
            [&](float reach) {
                // Lets the search stop once the list is full and its farthest entry lies within
                // `reach`. The reach is squared because the list stores squared distances.
                return n == CrowdAgent::MaxNeighbours && a.neis[n - 1].dist <= reach * reach;
            });
        a.nneis = n;
    }
}

// Turns each path into a desired velocity and returns whether any agent needs Avoid. It runs for
// the whole crowd before Avoid because that stage also reads the neighbours' `dvel`.
bool Crowd::Steer(const dtQueryFilter& filter) {
    bool anyAvoidance = false;
    for (const int i : walking) {
        const auto si = static_cast<std::size_t>(i);
        CrowdAgent& a = agents[si];
        const float* pos = bodies[si].pos;
        anyAvoidance = anyAvoidance || a.params.avoidance;
        if (a.targetState == CrowdTarget::None) {
            // Without avoidance nothing later fills `nvel`, so the desired velocity is copied as
            // it stands; it is zero after ResetTarget, which brings the agent to a halt.
            if (!a.params.avoidance) dtVcopy(a.nvel, a.dvel);
            continue;
        }
        dtPathCorridor& corridor = corridors[si];
        a.ncorners = corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, CrowdAgent::MaxCorners,
                                          query.get(), &filter);
        if (a.params.optimizeVisibility && a.ncorners > 0) {
            // Shortcut to the corner after the next when it is in sight.
            const float* next = Corner(a, std::min(1, a.ncorners - 1));
            corridor.optimizePathVisibility(next, a.params.pathOptimizationRange, query.get(), &filter);
        }

        float dvel[3];
        if (a.params.anticipateTurns)
            SmoothSteerDirection(a, pos, dvel);
        else
            StraightSteerDirection(a, pos, dvel);
        // Slow down over the last two radii of the path.
        const float slowDownRadius = a.params.radius * 2;
        // Falls from 1 to 0 near the goal: with radius 0.5 the range is 1, so at 0.25 from the end
        // a maximum speed of 4 becomes 1.
        const float speedScale = DistanceToGoal(a, pos, slowDownRadius) / slowDownRadius;
        a.desiredSpeed = a.params.maxSpeed;
        dtVscale(dvel, dvel, a.desiredSpeed * speedScale);

        if (a.params.separation) {
            const float separationDist = a.params.collisionQueryRange;
            const float invSeparationDist = 1.0f / separationDist;
            float w = 0;
            float disp[3] = {0, 0, 0};
            for (int j = 0; j < a.nneis; ++j) {
                const float* other = bodies[static_cast<std::size_t>(a.neis[j].idx)].pos;
                float diff[3];
                dtVsub(diff, pos, other);
                diff[1] = 0;
                const float distSqr = dtVlenSqr(diff);
                // Agents at practically the same spot have no direction to part in, so they're
                // left to ResolveCollisions.
                if (distSqr < 0.00001f || distSqr > dtSqr(separationDist)) continue;
                const float dist = std::sqrt(distSqr);
                // The push fades with the square of the distance: full strength close by, 0.75 of
                // it at half the range, and 0 at its edge.
                const float weight = a.params.separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
                dtVmad(disp, disp, diff, weight / dist);
                w += 1.0f;
            }
            if (w > 0.0001f) {
                // Averaging over the neighbours counted keeps a dense group from pushing harder
                // than a single agent could.
                dtVmad(dvel, dvel, disp, 1.0f / w);
                // No faster than the desired speed.
                const float speedSqr = dtVlenSqr(dvel);
                const float desiredSqr = dtSqr(a.desiredSpeed);
                if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
            }
        }
        dtVcopy(a.dvel, dvel);
        if (!a.params.avoidance) dtVcopy(a.nvel, dvel);
    }
    return anyAvoidance;
}

// Samples velocities near the desired one and stores the best in `nvel`. `vel` and `dvel` stay
// unchanged while this runs, so the result doesn't depend on the order of agents.
void Crowd::Avoid() {
    for (const int i : walking) {
        const auto si = static_cast<std::size_t>(i);
        CrowdAgent& a = agents[si];
        if (!a.params.avoidance) continue;
        const float* pos = bodies[si].pos;
        // The sampler is shared by all agents, so the previous agent's circles and walls must be
        // cleared first.
        avoidance->reset();
        for (int j = 0; j < a.nneis; ++j) {
            const auto sj = static_cast<std::size_t>(a.neis[j].idx);
            avoidance->addCircle(bodies[sj].pos, bodies[sj].radius, agents[sj].vel, agents[sj].dvel);
        }
        const dtLocalBoundary& boundary = boundaries[si];
        for (int j = 0; j < boundary.getSegmentCount(); ++j) {
            const float* s = boundary.getSegment(j);
            if (dtTriArea2D(pos, s, s + 3) < 0.0f) continue; // walls facing away
            avoidance->addSegment(s, s + 3);
        }
        avoidance->sampleVelocityAdaptive(pos, bodies[si].radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                                          &AvoidanceParams(a.params.avoidanceType), nullptr);
    }
}

void Crowd::Integrate(float dt) {
    for (const int i : walking) {
        const auto si = static_cast<std::size_t>(i);
        CrowdAgent& a = agents[si];
        // Reach the new velocity no faster than the acceleration allows.
        const float maxDelta = a.params.maxAcceleration * dt;
        float dv[3];
        dtVsub(dv, a.nvel, a.vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        // Tiny velocities are set to zero so that a standing agent doesn't creep. Positions move
        // freely here and may leave the mesh until MoveAlongMesh.
        if (dtVlen(a.vel) > 0.0001f)
            dtVmad(bodies[si].pos, bodies[si].pos, a.vel, dt);
        else
            dtVset(a.vel, 0, 0, 0);
    }
}

// Pushes overlapping bodies apart on the ground plane in several small passes. Each pass works out
// all displacements from unchanged positions and applies them afterwards, so slot order doesn't
// favour anyone.
void Crowd::ResolveCollisions() {
    for (int pass = 0; pass < CollisionPasses; ++pass) {
        for (const int i : walking) {
            const auto si = static_cast<std::size_t>(i);
            CrowdAgent& a = agents[si];
            const Body& self = bodies[si];
            dtVset(a.disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < a.nneis; ++j) {
                const int other = a.neis[j].idx;
                const Body& nei = bodies[static_cast<std::size_t>(other)];
                float diff[3];
                dtVsub(diff, self.pos, nei.pos);
                diff[1] = 0;
                const float reach = self.radius + nei.radius;
                float dist = dtVlenSqr(diff);
                // Squared distances settle the common case of no contact before the square root is
                // taken.
                if (dist > dtSqr(reach)) continue;
                dist = std::sqrt(dist);
                float pen = reach - dist;
                if (dist < 0.0001f) {
                    // On top of each other: part sideways to the desired motion, each pair member
                    // its own way.
                    if (i > other)
                        dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
                    else
                        dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
                    pen = 0.01f;
                } else {
                    // The 1 / dist factor makes `diff` a unit vector when it is scaled below. Two
                    // radii of 0.5 at distance 0.8 overlap by 0.2, so each agent moves 0.2 * 0.5 *
                    // 0.7 = 0.07 and the distance grows to 0.94.
                    pen = (1.0f / dist) * (pen * 0.5f) * CollisionResolveFactor;
                }
                dtVmad(a.disp, a.disp, diff, pen);
                w += 1.0f;
            }
            // The average of the pushes, so an agent hemmed in on several sides isn't thrown out
            // by their sum.
            if (w > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / w);
        }
        for (const int i : walking) {
            const auto si = static_cast<std::size_t>(i);
            dtVadd(bodies[si].pos, bodies[si].pos, agents[si].disp);
        }
    }
}

// Has to come last: integration and collision push bodies without regard to walls. The corridor
// follows the mesh surface toward the wanted position and drops or adds polygons on the way, and
// the body then takes the point it reached, so the next step starts on the mesh.
void Crowd::MoveAlongMesh(const dtQueryFilter& filter) {
    for (const int i : walking) {
        const auto si = static_cast<std::size_t>(i);
        dtPathCorridor& corridor = corridors[si];
        corridor.movePosition(bodies[si].pos, query.get(), &filter);
        dtVcopy(bodies[si].pos, corridor.getPos());
        // Standing agents keep only the polygon they stand on.
        if (agents[si].targetState == CrowdTarget::None)
            corridor.reset(corridor.getFirstPoly(), bodies[si].pos);
    }
}

} // namespace Engine
