#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/events/EventList.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleBurst.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

enum class ParticleSimulationSpace { Local, World };
void EnumNames(EnumTable<ParticleSimulationSpace>& t);
enum class ParticleShapeType { Point, Sphere, Cone };
void EnumNames(EnumTable<ParticleShapeType>& t);
// What an effect does when it has finished (stopped, with its last particle gone).
enum class ParticleStopAction { None, Disable, Destroy, Callback };
void EnumNames(EnumTable<ParticleStopAction>& t);
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect: emits particles from a simple shape over a pass of `duration` seconds (repeated
// while looping), and moves them each frame in game time, after the frame tasks (the context's
// particle service, Context::particles). Deterministic: shapes draw from the context's random
// generator, effects step in the order they were enabled.
//
// States: stopped, playing (emitting, or stopped emitting with particles left), paused. Play starts a
// pass from time 0 (or resumes a paused effect); Stop ends emission, and the effect finishes once
// its last particle has died; StopEmittingAndClear also removes the particles, and the effect
// finishes at its next step. On finishing, stopAction runs: None, Disable (deactivates the object),
// Destroy (destroys the object) or Callback (invokes `stopped`).
//
// Playing needs the object to be active and the effect enabled: Play on an inactive effect does
// nothing. With playOnAwake the effect plays each time it becomes enabled in an active object, at
// the particle step of that frame (so code that adds an effect can still turn playOnAwake off, and an
// explicit Play or Stop in between takes precedence).
// Deactivating or disabling it clears its particles and stops it without a stop action.
//
// Each step: living particles age, fall by gravity × gravityModifier, move, and (with collision on)
// test their movement against colliders through the service's query; then the hits are delivered;
// then new particles are emitted (they first move in the next step). A particle with lifetime L thus
// lives for the steps that cover L seconds after the one that emitted it.
//
// Collisions: each hit calls OnParticleCollision(hit object) once on every live component of the
// effect's object (enabled or not, in the order they were added), hits in particle order; delivery
// stops early if a callback deactivates, disables or destroys the effect. A hit takes
// collisionLifetimeLoss × start lifetime from the particle (1: it dies); a surviving particle bounces
// off the surface with its velocity reflected and scaled by collisionBounce.
class ParticleSystem final : public Component {
public:
    static void Fields(FieldTable<ParticleSystem>& t);
    // --- main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Scales the effect's time (game time × this).
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // --- emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // --- shape (along the object's forward axis). Point: from the origin along +Z. Sphere: from a
    // random point inside the sphere, outward. Cone: from a random point of the base disc (radius
    // shapeRadius, in the XY plane), tilted outward up to shapeAngle degrees at the rim.
    bool shapeEnabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    // --- collision
    bool collisionEnabled = false;
    LayerMask collidesWith = LayerMask::Everything();
    float collisionLifetimeLoss = 1.0f;
    float collisionBounce = 0.5f;

    // --- drawing (the front-end's)
    std::shared_ptr<Material> material;

    // Invoked when the effect finishes with stopAction Callback.
    EventList<> stopped;

    // withChildren: also the effects on the descendants (inactive ones included, which ignore Play).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not (they move while the effect is active and unpaused);
    // limited by maxParticles.
    void Emit(int count);

    // Playing and not paused (also while the last particles die after Stop).
    bool IsPlaying() const { return playing && !paused; }
    bool IsEmitting() const { return playing && emitting && !paused; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    // Seconds into the current pass.
    float PlaybackTime() const { return playTime; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    // Advances the effect by seconds of game time; the particle service calls it once a frame.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystems;
    template <typename Fn> void ForTargets(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void MoveParticles(float dt);
    void DeliverHits();
    void RunEmission(float dt);
    void EmitRate(float seconds);
    void EmitBursts(float from, float to);
    void EmitOne();
    void Finish();

    std::vector<Particle> particles;
    std::vector<Handle<GameObject>> hits;
    float playTime = 0;
    double rateAccumulator = 0;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    bool finishPending = false;
    bool playOnEnablePending = false;
    int serviceIndex = -1;
};

} // namespace Engine
