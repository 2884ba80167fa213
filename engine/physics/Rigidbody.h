#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

template <typename T> class FieldTable;

// How AddForce and AddTorque values act on a body.
enum class ForceMode {
    Force,          // newtons, applied over one fixed step: dv = F * dt / mass
    Acceleration,   // m/s², over one fixed step, whatever the mass: dv = a * dt
    Impulse,        // N·s, at once: dv = J / mass
    VelocityChange, // m/s, at once, whatever the mass
};

// A simulated body. A dynamic body (not kinematic) is moved by gravity, forces and contacts, and its
// pose is written to the Transform after each physics step; its shape is made of the non-trigger
// colliders attached to it (on its object or on children without their own Rigidbody), placed as they
// were relative to the body when it was last built. Its centre of mass is the object's origin.
// A kinematic body is not simulated: its colliders follow the Transform, and it pushes dynamic bodies
// without being pushed.
//
// Forces and impulses are gathered and applied at the next physics step on top of the velocity then
// (so Velocity() shows them after that step); they do nothing on a kinematic body. Setting a
// velocity, adding a force or changing the body wakes it.
class Rigidbody final : public Component {
public:
    static void Fields(FieldTable<Rigidbody>& t);
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // Refused (error logged) unless finite and positive.
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Linear drag: each step the velocity is divided by (1 + dt * drag). Refused when negative.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    // World velocity (m/s) and angular velocity (rad/s) of a dynamic body as of the last step, or as
    // last set.
    Vector3 Velocity() const { return velocity; }
    void SetVelocity(Vector3 value);
    Vector3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force on the centre of mass plus the torque of its lever arm.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A blast at `center`: a force of `force` × (1 − distance / radius) along the direction from the
    // blast (moved down by upwardsModifier, which lifts bodies) to the centre of mass; nothing beyond
    // the radius; a radius of 0 gives the full force at any distance. Applied at the centre of mass.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The centre of mass in world space (the object's position).
    Vector3 WorldCenterOfMass() const;
    // Asleep: a dynamic body that came to rest and is no longer simulated until something wakes it.
    bool IsSleeping() const { return sleeping; }
    void WakeUp() { wake = true; }

    // Bumped by changes that rebuild the body in the physics layer (kinematic flag, mass).
    std::uint32_t BuildVersion() const { return buildVersion; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorldImpl;
    void Reject(const char* what, float value) const;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    bool registered = false;
    bool sleeping = false;
    bool wake = false;
    bool velocitySet = false;
    std::uint32_t buildVersion = 0;
    Vector3 velocity;
    Vector3 angularVelocity;
    // Gathered until the next step, by how they turn into a velocity change.
    Vector3 pendingForce;                 // N, over a step, divided by mass
    Vector3 pendingAcceleration;          // m/s², over a step
    Vector3 pendingVelocityChange;        // m/s, at once (impulses already divided by mass)
    Vector3 pendingTorque;                // N·m, over a step, through the inverse inertia
    Vector3 pendingAngularImpulse;        // N·m·s, at once, through the inverse inertia
    Vector3 pendingAngularVelocityChange; // rad/s, at once (acceleration modes already times dt)
    Vector3 pendingAngularAcceleration;   // rad/s², over a step
};

} // namespace Engine
