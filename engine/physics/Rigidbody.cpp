/*
 * Takes changes to a body from game code, checks them and holds them in fields for the physics
 * step. The checked setters log bad input through Reject and return with the old value intact.
 * Mass and the kinematic flag shape the built body, so changing them also bumps buildVersion and
 * calls BodyChanged while the body is registered. OnEnable and OnDisable flip the registered flag,
 * which keeps Register and Unregister paired.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Context.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Rigidbody::~Rigidbody() {
    // A body destroyed while still enabled has to leave the physics world, which was handed a
    // reference to it. After OnDisable the flag is false and there is nothing to undo.
    if (registered) Ctx().physics.Unregister(*this);
}

void Rigidbody::Reject(const char* what, float value) const {
    Ctx().log.Error("rigid body on '{0}': {1} {2} rejected", GetGameObject().Name(), what, value);
}

void Rigidbody::SetMass(float value) {
    // The negated comparison also catches NaN, which fails every ordered comparison; isfinite
    // catches infinity.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Reject("mass", value);
        return;
    }
    // Setting the same mass again causes no rebuild and no wake.
    if (mass == value) return;
    mass = value;
    ++buildVersion;
    wake = true;
    if (registered) Ctx().physics.BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    ++buildVersion;
    wake = true;
    if (registered) Ctx().physics.BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    wake = true;
}

void Rigidbody::SetDrag(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Reject("drag", value);
        return;
    }
    drag = value;
}

void Rigidbody::SetAngularDrag(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Reject("angular drag", value);
        return;
    }
    angularDrag = value;
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (!Finite(value)) {
        // One number stands for three components: a NaN or infinity on any axis makes the sum
        // non-finite too.
        Reject("velocity component", value.x + value.y + value.z);
        return;
    }
    velocity = value;
    velocitySet = true;
    wake = true;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (!Finite(value)) {
        Reject("angular velocity component", value.x + value.y + value.z);
        return;
    }
    angularVelocity = value;
    velocitySet = true;
    wake = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) {
        Reject("force component", force.x + force.y + force.z);
        return;
    }
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        pendingForce += force;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        // Uses the mass at the time of the call, so a SetMass before the step does not alter it:
        // an impulse of 10 on a mass of 2 adds 5 m/s. pendingForce stays in newtons.
        pendingVelocityChange += force / mass;
        break;
    case ForceMode::VelocityChange:
        pendingVelocityChange += force;
        break;
    }
    wake = true;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Finite(torque)) {
        Reject("torque component", torque.x + torque.y + torque.z);
        return;
    }
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        pendingTorque += torque;
        break;
    case ForceMode::Acceleration:
        pendingAngularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        pendingAngularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        pendingAngularVelocityChange += torque;
        break;
    }
    wake = true;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Checked before either call, so a bad position cannot apply the push without its torque.
    if (!Finite(position)) {
        Reject("force position component", position.x + position.y + position.z);
        return;
    }
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || radius < 0.0f || !std::isfinite(upwardsModifier) ||
        !Finite(center)) {
        Reject("explosion (force, radius or centre)", force + radius);
        return;
    }
    const Vector3 body = WorldCenterOfMass();
    // Measured from the real centre; upwardsModifier bends only the direction. With force 100,
    // radius 10 and a distance of 3 the falloff is 0.7, so the push is 70.
    const float distance = Vector3::Distance(body, center);
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // For a blast at the origin, a body at (3, 0, 0) and a modifier of 4, the direction runs from
    // (0, -4, 0) and comes out as (0.6, 0.8, 0).
    Vector3 direction = (body - (center - Vector3::Up() * upwardsModifier)).Normalized();
    // A blast exactly at the centre of mass has no direction; it lifts the body.
    if (direction.SqrMagnitude() == 0.0f) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return GetTransform().Position();
}

void Rigidbody::OnEnable() {
    if (registered) return;
    registered = true;
    Ctx().physics.Register(*this);
}

void Rigidbody::OnDisable() {
    if (!registered) return;
    registered = false;
    Ctx().physics.Unregister(*this);
}

} // namespace Engine
