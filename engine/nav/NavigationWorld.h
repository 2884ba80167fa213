#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Log;
class Time;
class NavMeshAgent;

// How carefully agents pick velocities that avoid each other. Each step samples candidate velocities
// around the desired one, scoring each against the nearby agents and walls: the cost per agent is
// about (samples x (neighbours + wall segments)). None skips avoidance (agents still push apart).
enum class AvoidanceQuality {
    None,   // no sampling; overlaps are only resolved by separation
    Low,    // 5 directions x 2 rings, 1 refinement (about 11 samples)
    Medium, // 5 directions x 2 rings, 2 refinements (about 22 samples)
    Good,   // 7 directions x 2 rings, 3 refinements (about 45 samples)
    High,   // 7 directions x 3 rings, 3 refinements (about 66 samples)
};

// The crowd's sizing and cost knobs. Changing them with SetSettings rebuilds the crowd.
struct NavigationSettings {
    // Agents the crowd holds before it grows. Memory and the per-frame slot scan grow with it, so it
    // starts near the real peak: the largest shipped crowd (99) doubled by the double-crowd switch,
    // with headroom.
    int agentCapacity = 256;
    // A full crowd doubles its capacity (rebuilding itself with every agent and destination, once per
    // doubling) up to this; agents beyond it wait, unplaced, for a free place (a warning is logged once
    // per agent).
    int maxAgentCapacity = 65535;
    // The widest agent radius the crowd expects; it sizes the neighbour grid's cells (0.7 x this, so
    // a cell holds at most one agent of that size in a dense crowd). Wider agents still work, with
    // slower neighbour queries.
    float maxAgentRadius = 1.0f;
    // The defaults below are the cheapest measured set that keeps a dense crowd walking at near its
    // top speed with no agent overlapping another by half (see bench/CrowdTuningBench): velocity
    // sampling costs more than the neighbour pushes, and a same-way crowd does not need it.
    AvoidanceQuality avoidance = AvoidanceQuality::None;
    // Neighbours (up to 6 per agent) and walls are gathered within radius x this.
    float neighbourRangeScale = 5.0f;
    // How far ahead (radius x this) a path is straightened by line of sight each step.
    float pathOptimizationRangeScale = 30.0f;
    float separationWeight = 2.0f;
    bool anticipateTurns = true;
    bool separation = true;
    bool optimizeVisibility = false; // a raycast per agent per step along its path
    bool optimizeTopology = true;    // a small local re-plan per agent every half second, one agent per step
    // Seconds between periodic re-plans of every agent that has a destination (staggered over the
    // agents); 0: only re-plan when a path breaks or the destination changes.
    float replanInterval = 0.0f;
    // A frame longer than this is simulated in equal sub-steps no longer than it (avoidance is unstable
    // over long steps); the cost of a frame grows with the sub-step count.
    float maxStepSeconds = 0.05f;
    // Half extents of the box searched for the mesh point under an agent being placed or warped.
    Vector3 placementExtents{2.0f, 4.0f, 2.0f};
    // Half extents of the box searched for the mesh point nearest a requested destination.
    Vector3 destinationExtents{5.0f, 10.0f, 5.0f};
};

// The navigation service of a context: the current navigation mesh, point and path queries on it,
// and the crowd that moves every enabled NavMeshAgent. Update runs once per frame after the Update
// pass: it drops agents whose objects were destroyed or disabled, places waiting agents, applies
// changed agent fields, steps the crowd by the frame's game time (nothing moves while time is paused)
// and writes positions and rotations back to the agents' transforms.
//
// Deterministic: one thread, agents kept in crowd-slot order, slots given lowest-free-first in the
// order agents are enabled; the same inputs give bit-identical positions.
class NavigationWorld {
public:
    NavigationWorld(Time& time, Log& log);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    const NavigationSettings& Settings() const;
    // Applies new settings (values out of range are clamped, with a warning) and rebuilds the crowd:
    // agents keep their positions and destinations but lose their velocities.
    void SetSettings(const NavigationSettings& settings);

    // Makes the mesh current (nullptr clears it) and rebuilds the crowd on it: every enabled agent is
    // placed again at the mesh point nearest its transform, and re-plans to its destination.
    void SetMesh(std::shared_ptr<NavMesh> mesh);
    const NavMesh* Mesh() const;
    bool HasMesh() const;

    // The mesh point nearest to `point` within `maxDistance` (infinity: anywhere on the mesh), over
    // all areas. False, with hit.hit false, when there is none, there is no mesh, or the point is
    // more than a million units from the mesh. Cost: the polygons within a cube around the point,
    // searched from 2 units outward (x4 each round) until the nearest one is certain.
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;
    // Plans a path from the mesh point under `from` to the one under `to` (placement and destination
    // search boxes). False, with an Invalid path, when either end is off the mesh.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;

    // Agents currently in the crowd, not counting those whose object was destroyed this frame.
    int AgentCount() const;
    int AgentCapacity() const;

    // The per-frame step (registered with the context's AfterUpdate phase).
    void Update();

    // --- used by NavMeshAgent
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vector3 point);
    void ResetPath(NavMeshAgent& agent);
    void Move(NavMeshAgent& agent, Vector3 offset);
    bool Warp(NavMeshAgent& agent, Vector3 point);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 DesiredVelocity(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
