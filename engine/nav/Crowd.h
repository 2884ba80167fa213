#pragma once

// Internal to engine/nav: the navigation library's types appear here. Never include this from a
// public engine header.

#include "engine/nav/CrowdGrid.h"

#include <memory>
#include <recastnavigation/DetourLocalBoundary.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <vector>

namespace Engine {

// How one agent moves; compared as a whole to spot changes.
struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 2.5f;    // neighbours and walls are gathered within this
    float pathOptimizationRange = 15.0f; // how far ahead visibility straightening looks
    float separationWeight = 2.0f;
    unsigned char avoidanceType = 0; // which avoidance parameter set, when avoidance is on
    bool anticipateTurns = true;     // steer through a corner toward the one after it
    bool avoidance = false;          // sample velocities around the desired one
    bool separation = true;          // push away from neighbours within collisionQueryRange
    bool optimizeVisibility = false; // straighten the path by a raycast each step
    bool optimizeTopology = true;    // a small local re-plan every half second (one agent per step)
    bool operator==(const CrowdAgentParams&) const = default;
};

enum class CrowdTarget : unsigned char {
    None,   // standing: no path to follow
    Valid,  // following its corridor to targetPos
    Failed, // its last re-plan failed; it keeps following the corridor it had
};

struct CrowdNeighbour {
    int idx;    // slot
    float dist; // squared distance on the ground plane
};

// What the crowd keeps of an agent besides its position (Crowd::Position) and its path corridor
// (Crowd::Corridor). The fields the collision passes read come first, in one cache line.
struct alignas(64) CrowdAgent {
    static constexpr int MaxNeighbours = 6;
    static constexpr int MaxCorners = 4;

    CrowdNeighbour neis[MaxNeighbours]; // nearest first
    int nneis = 0;
    float disp[3] = {0, 0, 0}; // the collision passes' push, per pass

    float vel[3] = {0, 0, 0};  // actual velocity (nvel reached under the acceleration limit)
    float nvel[3] = {0, 0, 0}; // desired velocity after avoidance
    float dvel[3] = {0, 0, 0}; // desired velocity from the path and separation
    float desiredSpeed = 0;
    CrowdAgentParams params;

    float cornerVerts[MaxCorners * 3] = {};
    unsigned char cornerFlags[MaxCorners] = {};
    dtPolyRef cornerPolys[MaxCorners] = {};
    int ncorners = 0;

    dtPolyRef targetRef = 0;
    float targetPos[3] = {0, 0, 0};
    float topologyOptTime = 0;  // seconds since its path was last optimised
    float targetReplanTime = 0; // seconds since its target was last planned
    CrowdTarget targetState = CrowdTarget::None;
    bool cutShort = false;  // its corridor ends before the target's polygon (a path cut at its length)
    bool replanDue = false; // a cut corridor is near its end: the owner plans again and clears this
};

// The crowd that moves the navigation agents: every step it follows each agent's path corridor
// with the corners ahead, keeps agents apart (separation, optional velocity sampling against
// neighbours and walls, then four passes pushing overlapping agents apart), limits acceleration,
// and slides the result along the mesh surface. It keeps its agents in dense arrays by slot and
// finds neighbours through a CrowdGrid, so a step over N agents reads O(N) memory, mostly in slot
// order, and a few cells around each agent: no pass costs more than linear in the agents.
//
// The mesh must not change while the crowd uses it (NavMesh is immutable): polygon references held
// by the corridors stay valid, so no step re-validates them. Paths are planned by the owner, which
// sets the corridor (SetTarget) and plans again when an agent's replanDue is set; the crowd only
// shortens paths locally (visibility and topology optimisation).
//
// Deterministic: one thread, agents visited in slot order, slots given lowest-free-first.
class Crowd {
public:
    static constexpr int AvoidanceTypes = 8;

    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Room for `capacity` agents whose corridors hold up to `maxPath` polygons, on `mesh`.
    // `maxAgentRadius` sizes the neighbour grid's cells (0.7 x it). False when the library cannot
    // allocate its queries; the crowd then holds no agents.
    bool Init(int capacity, float maxAgentRadius, dtNavMesh* mesh, int maxPath);
    int Capacity() const { return static_cast<int>(agents.size()); }

    void SetAvoidanceParams(int type, const dtObstacleAvoidanceParams& params);
    const dtObstacleAvoidanceParams& AvoidanceParams(int type) const;

    // Takes the lowest free slot for an agent standing at `pos` on polygon `ref`, with no target;
    // -1 when the crowd is full.
    int Add(dtPolyRef ref, const float* pos, const CrowdAgentParams& params);
    void Remove(int idx);
    bool Active(int idx) const { return occupied[static_cast<std::size_t>(idx)] != 0; }
    // Puts an agent at a mesh point with no motion and no target, as a fresh placement does.
    void ResetAt(int idx, dtPolyRef ref, const float* pos);

    // Follows `polys` (which start at the agent's polygon) to `end`; past the corridor's length only
    // the first polygons are kept. `targetRef`/`targetPos` is what the path was planned for: when
    // the corridor stops short of that polygon, the agent asks to be planned again (replanDue) once
    // it has walked it for a second and fewer than 10 polygons remain.
    void SetTarget(int idx, dtPolyRef targetRef, const float* targetPos, const float* end,
                   const dtPolyRef* polys, int count);
    void SetParams(int idx, const CrowdAgentParams& params);
    // Drops the target: the agent brakes to a halt.
    void ResetTarget(int idx);
    // Moves the agent toward `pos` along the mesh surface (blocked by walls), keeping its path.
    void MovePosition(int idx, const float* pos, const dtQueryFilter& filter);

    CrowdAgent& Agent(int idx) { return agents[static_cast<std::size_t>(idx)]; }
    const CrowdAgent& Agent(int idx) const { return agents[static_cast<std::size_t>(idx)]; }
    const float* Position(int idx) const { return bodies[static_cast<std::size_t>(idx)].pos; }
    const dtPathCorridor& Corridor(int idx) const { return corridors[static_cast<std::size_t>(idx)]; }

    // One step of `dt` seconds for every active agent.
    void Update(float dt, const dtQueryFilter& filter);

private:
    // What other agents read of an agent in the neighbour and collision passes: 16 bytes, so the
    // whole crowd's fits the caches where the agents' records would not.
    struct Body {
        float pos[3];
        float radius;
    };

    void UpdateTimers(float dt, const dtQueryFilter& filter);
    void FindNeighbours(const dtQueryFilter& filter);
    // Returns whether any agent samples velocities (Avoid is skipped otherwise).
    bool Steer(const dtQueryFilter& filter);
    void Avoid();
    void Integrate(float dt);
    void ResolveCollisions();
    void MoveAlongMesh(const dtQueryFilter& filter);

    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance;
    dtObstacleAvoidanceParams avoidanceParams[AvoidanceTypes];

    std::vector<CrowdAgent> agents; // by slot
    std::vector<Body> bodies;       // by slot
    std::vector<float> heights;     // by slot
    std::vector<char> occupied;     // by slot: holds an agent (dense for the step's slot scan)
    std::unique_ptr<dtPathCorridor[]> corridors;
    std::unique_ptr<dtLocalBoundary[]> boundaries; // kept up to date for agents with avoidance only
    std::vector<int> walking;                      // active slots, ascending, during Update
    std::vector<CrowdGrid::Point> points;
    CrowdGrid grid;
    float gridCell = 0.7f;
    int maxPath = 0;
    int freeHint = 0; // no free slot below this
};

} // namespace Engine
