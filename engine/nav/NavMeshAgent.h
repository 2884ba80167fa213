#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/math/Vector3.h"

namespace Engine {

template <typename T> class FieldTable;

class NavigationWorld;

// A character's mover on the navigation mesh. While enabled on an active object it is one agent of
// the context's crowd (NavigationWorld): it is placed at the mesh point nearest its transform, walks
// its path to the destination with local avoidance, and drives its transform's position (and, with
// updateRotation, turns it toward its movement at angularSpeed) once per frame after the Update pass.
// Disabling it, deactivating or destroying its object takes it out of the crowd at once; enabling it
// again places it afresh at its transform's position, with no destination.
//
// The tuning fields are read by the crowd at the next navigation step. Moving the transform from
// outside (a script setting its position) re-places the agent there, keeping its destination.
class NavMeshAgent final : public Component {
public:
    static void Fields(FieldTable<NavMeshAgent>& t);
    float speed = 3.5f;          // top speed, units per second
    float acceleration = 8.0f;   // units per second squared, for speeding up and braking
    float angularSpeed = 120.0f; // degrees per second when turning toward the movement
    float radius = 0.5f;
    float height = 2.0f;
    // The agent stops (velocity zero) once the remaining path is no longer than this.
    float stoppingDistance = 0.0f;
    // 0..99, lower is more important. Kept for the game to read and set; the crowd has no per-pair
    // priorities, so for now every agent gives way to every other alike.
    int avoidancePriority = 50;
    // Holds the agent in place with zero velocity while keeping its destination and path.
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the mesh point nearest `point` and starts walking it. False (and the old path
    // is kept) when the agent is not on the mesh or no mesh point lies near `point`. An unreachable
    // point gives a partial path to the nearest reachable place, and returns true.
    bool SetDestination(Vector3 point);
    Vector3 Destination() const { return destination; }
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent by `offset` along the mesh surface (blocked by walls), keeping its path. A zero
    // offset snaps it to the mesh and re-plans its path to the destination.
    void Move(Vector3 offset);
    // Places the agent at the mesh point nearest `point` and drops its path. False when no mesh point
    // is near (the agent stays where it was).
    bool Warp(Vector3 point);

    // Along the path to its end; 0 without a path. A path of more than 32 polygons is walked 32 at a
    // time (planned again near the end of each), and this counts to the end of the current part.
    float RemainingDistance() const;
    bool HasPath() const { return hasPath; }
    // True while a path is still being planned. Paths are planned at once (SetDestination, and the
    // crowd's own re-plans of long paths near their end, within the navigation step), so this is
    // false between frames.
    bool PathPending() const;
    // Zero while stopped or off the crowd.
    Vector3 Velocity() const;
    // The velocity the agent wants this step, after avoidance.
    Vector3 DesiredVelocity() const;
    // Placed in the crowd on the mesh.
    bool IsOnNavMesh() const { return crowdIndex >= 0; }
    // Placed on the mesh, and its object is still where the crowd last put it: the object stands on
    // a mesh point, which a caller may know without a query.
    bool StandsOnNavMesh() const;
    // Starts loading what StandsOnNavMesh reads (see Prefetch), for passes over thousands of agents:
    // the object's fields past its first 64 bytes (the virtual table pointer and the name) up to its
    // crowd slot. No effect on behaviour.
    void PrefetchStanding() const {
        const char* self = reinterpret_cast<const char*>(this);
        Prefetch(self + 64,
                 static_cast<std::size_t>(reinterpret_cast<const char*>(&crowdIndex + 1) - (self + 64)));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld& Navigation() const;

    // The transform position the crowd last wrote (to spot outside moves); first of these fields,
    // so that it shares a cache line with the tuning fields (the crowd's write-back reads only it).
    Vector3 lastWritten;
    Vector3 destination;
    Vector3 lastFailedPlacement;
    int crowdIndex = -1;   // slot in the crowd, -1 when not placed
    int pendingIndex = -1; // place in the waiting list, -1 when not waiting
    float replanTimer = 0;
    bool hasPath = false;
    bool placementFailed = false;
    bool warnedUnplaced = false;
    bool holding = false; // the crowd holds it in place (stopped or arrived)
};

} // namespace Engine
