/*
 * Forwards each agent operation to the context's NavigationWorld, which learns of the agent in
 * OnEnable and drops it in OnDisable. The calls that set a destination, move or warp do nothing on
 * a destroyed agent.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/Context.h"
#include "engine/nav/NavigationWorld.h"

namespace Engine {

NavigationWorld& NavMeshAgent::Navigation() const {
    return Ctx().navigation;
}

void NavMeshAgent::OnEnable() {
    Navigation().Register(*this);
}
void NavMeshAgent::OnDisable() {
    Navigation().Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 point) {
    if (IsDestroyed()) return false;
    return Navigation().SetDestination(*this, point);
}

void NavMeshAgent::ResetPath() {
    Navigation().ResetPath(*this);
}

void NavMeshAgent::Move(Vector3 offset) {
    if (!IsDestroyed()) Navigation().Move(*this, offset);
}

bool NavMeshAgent::Warp(Vector3 point) {
    if (IsDestroyed()) return false;
    return Navigation().Warp(*this, point);
}

float NavMeshAgent::RemainingDistance() const {
    return Navigation().RemainingDistance(*this);
}
bool NavMeshAgent::PathPending() const {
    return Navigation().PathPending(*this);
}
Vector3 NavMeshAgent::Velocity() const {
    return Navigation().Velocity(*this);
}
Vector3 NavMeshAgent::DesiredVelocity() const {
    return Navigation().DesiredVelocity(*this);
}

bool NavMeshAgent::StandsOnNavMesh() const {
    // The slot and flags are tested first, so the transform is read only for a placed, active
    // agent that writes its position. With updatePosition off the answer is false even on the
    // mesh.
    return crowdIndex >= 0 && updatePosition && IsActiveAndEnabled() && GetTransform().Position() == lastWritten;
}

} // namespace Engine
