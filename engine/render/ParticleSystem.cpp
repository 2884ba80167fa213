/*
 * Runs a particle effect: its play state, emission, movement, collision callbacks and stop action.
 * Step drives these in a fixed order: a start left pending by OnEnable, movement, hit delivery,
 * emission, then the finish. Play, Stop, Pause and Clear only change flags, timers or the particle
 * list, and Step acts on the result later. `playing` outlasts `emitting` while the last particles
 * die, and `finishPending` carries the end of an effect to its stop action.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};
// A frame spanning more passes than this (a tiny duration) emits for these only.
constexpr int MaxPassesPerStep = 64;
constexpr float MinDuration = 0.001f;

// Broken values (NaN, below the minimum) fall back to the minimum rather than stalling the pass.
float PassLength(float duration) {
    return duration >= MinDuration ? duration : MinDuration;
}
} // namespace

template <typename Fn> void ParticleSystem::ForTargets(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    GetGameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all)
        fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTargets(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& ps) {
        if (ps.IsActiveAndEnabled()) ps.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& ps) { ps.particles.clear(); });
}

// Resuming a paused effect that was playing keeps its pass time. One that was stopped, or has
// ceased emitting, starts a new pass from 0 with its remaining particles kept, and a pending
// finish is dropped.
void ParticleSystem::PlaySelf() {
    if (!IsActiveAndEnabled()) return;
    playOnEnablePending = false;
    if (paused) {
        paused = false;
        if (playing) return;
    }
    if (playing && emitting) return;
    playing = true;
    emitting = true;
    finishPending = false;
    playTime = 0;
    rateAccumulator = 0;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playOnEnablePending = false;
    paused = false;
    emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particles.clear();
        // Only an effect that was playing gets a finish, so clearing a stopped one does not run
        // the stop action again.
        if (playing) {
            playing = false;
            finishPending = true;
        }
    }
}

void ParticleSystem::OnEnable() {
    Ctx().particles.Register(*this);
    // Only a request: the next Step reads playOnAwake, and a PlaySelf that takes effect or a
    // StopSelf before then cancels it.
    playOnEnablePending = true;
}

void ParticleSystem::OnDisable() {
    Ctx().particles.Unregister(*this);
    particles.clear();
    hits.clear();
    playing = emitting = paused = finishPending = playOnEnablePending = false;
    playTime = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    Random& random = Ctx().random;
    Vector3 position, direction = Vector3::Forward();
    if (shapeEnabled) {
        switch (shapeType) {
        case ParticleShapeType::Point:
            break;
        case ParticleShapeType::Sphere: {
            position = random.InsideUnitSphere() * shapeRadius;
            direction = position.Normalized();
            // A point at the exact centre has no outward direction, so a random one is drawn.
            if (direction.SqrMagnitude() == 0.0f) direction = random.OnUnitSphere();
            break;
        }
        case ParticleShapeType::Cone: {
            const Vector2 disc = random.InsideUnitCircle();
            position = Vector3{disc.x * shapeRadius, disc.y * shapeRadius, 0.0f};
            // The clamp keeps the tangent finite. With shapeAngle 25 the spread is about 0.466: a
            // particle at the rim tilts 25 degrees, one halfway out about 13, one at the centre
            // none.
            const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = Vector3{disc.x * spread, disc.y * spread, 1.0f}.Normalized();
            break;
        }
        }
    }
    // World particles are converted once, at birth, so later movement of the object leaves them
    // behind; local ones stay in its space.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        position = t.TransformPoint(position);
        direction = t.TransformDirection(direction);
    }
    Particle p;
    p.position = position;
    p.velocity = direction * startSpeed;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles.push_back(p);
}

void ParticleSystem::Step(float deltaTime) {
    if (!IsActiveAndEnabled()) return;
    if (playOnEnablePending) {
        playOnEnablePending = false;
        if (playOnAwake) PlaySelf();
    }
    if (paused) return;
    const float dt = deltaTime * std::max(simulationSpeed, 0.0f);
    if (dt > 0.0f) {
        MoveParticles(dt);
        DeliverHits();
        // A collision callback may have disabled or destroyed the effect, which must then neither
        // emit nor finish.
        if (!IsActiveAndEnabled()) return;
        if (playing && emitting) RunEmission(dt);
    }
    if (playing && !emitting && particles.empty()) {
        playing = false;
        finishPending = true;
    }
    // Comes last because the stop action may deactivate or destroy the object. It also runs when
    // dt is 0, so a cleared effect finishes even with simulationSpeed 0.
    if (finishPending) Finish();
}

// Survivors are packed to the front in their old order; `kept` never passes `i`, so no unread
// particle is overwritten.
void ParticleSystem::MoveParticles(float dt) {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = GetTransform();
    Vector3 fall = Gravity * (gravityModifier * dt);
    if (local) fall = t.InverseTransformDirection(fall);
    const ParticleCollisionQuery& query = Ctx().particles.CollisionQuery();
    const bool collide = collisionEnabled && query;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position: from rest with gravityModifier 1 and dt 0.1, a
        // particle reaches 0.981 downward and moves 0.0981 in this step.
        p.velocity += fall;
        const Vector3 next = p.position + p.velocity * dt;
        ParticleHit hit;
        if (collide) {
            const Vector3 from = local ? t.TransformPoint(p.position) : p.position;
            const Vector3 to = local ? t.TransformPoint(next) : next;
            hit = query(from, to, collidesWith);
        }
        if (hit.object) {
            // Recorded before the lifetime loss, so a particle killed by the hit still reports it.
            hits.emplace_back(hit.object);
            p.remainingLifetime -= collisionLifetimeLoss * p.startLifetime;
            if (p.remainingLifetime <= 0.0f) continue;
            const Vector3 n = (local ? t.InverseTransformDirection(hit.normal) : hit.normal).Normalized();
            p.position = local ? t.InverseTransformPoint(hit.point) : hit.point;
            // Mirrors the velocity about the surface: (3, -4, 0) on normal (0, 1, 0) becomes (3,
            // 4, 0), then (1.5, 2, 0) with bounce 0.5. Without a normal the direction stays and
            // only the scaling applies.
            if (n.SqrMagnitude() > 0.0f) p.velocity = (p.velocity - n * (2.0f * Vector3::Dot(p.velocity, n)));
            p.velocity *= collisionBounce;
        } else {
            p.position = next;
        }
        particles[kept++] = p;
    }
    particles.resize(kept);
}

void ParticleSystem::DeliverHits() {
    if (hits.empty()) return;
    std::vector<Handle<GameObject>> delivered;
    // Callbacks can reach OnDisable, which clears `hits`, so the loop walks its own list.
    // Receivers are copied for the same reason: a callback may add or remove components.
    delivered.swap(hits);
    std::vector<Handle<Component>> receivers(GetGameObject().Components().begin(),
                                             GetGameObject().Components().end());
    for (const Handle<GameObject>& other : delivered) {
        GameObject* target = other.Get();
        if (!target || target->IsDestroyed()) continue;
        for (const Handle<Component>& receiver : receivers) {
            if (!IsActiveAndEnabled()) return;
            if (Component* c = receiver.Get(); c && !c->IsDestroyed()) c->OnParticleCollision(*target);
        }
    }
}

// Splits the step at pass ends. With length 5, playTime 4.9 and dt 0.3, a looping effect emits for
// 0.1 up to the end, then for 0.2 from time 0; otherwise emission stops at 5.
void ParticleSystem::RunEmission(float dt) {
    const float length = PassLength(duration);
    float remaining = dt;
    for (int pass = 0; remaining > 0.0f && emitting && pass < MaxPassesPerStep; ++pass) {
        const float end = playTime + remaining;
        if (end < length) {
            EmitRate(remaining);
            EmitBursts(playTime, end);
            playTime = end;
            return;
        }
        const float part = length - playTime;
        EmitRate(part);
        EmitBursts(playTime, length);
        remaining -= part;
        if (looping) {
            playTime = 0;
        } else {
            playTime = length;
            emitting = false;
        }
    }
}

void ParticleSystem::EmitRate(float seconds) {
    if (!emissionEnabled || !(rateOverTime > 0.0f) || !std::isfinite(rateOverTime)) return;
    // The fraction carries over between steps: at rate 10 and steps of 0.016 each adds 0.16, so
    // the seventh reaches 1.12, emits one particle and keeps 0.12.
    rateAccumulator += static_cast<double>(rateOverTime) * seconds;
    const double whole = std::floor(rateAccumulator);
    rateAccumulator -= whole;
    Emit(static_cast<int>(whole));
}

// Burst repetitions whose time lies in [from, to).
void ParticleSystem::EmitBursts(float from, float to) {
    if (!emissionEnabled) return;
    const float length = PassLength(duration);
    for (const ParticleBurst& b : bursts) {
        if (!std::isfinite(b.time) || !std::isfinite(b.interval)) continue;
        // Repetitions closer than a millisecond are spread to a millisecond apart.
        const float interval = b.interval > 0.0f ? std::max(b.interval, 0.001f) : 0.0f;
        // Without a positive interval there is a single repetition, whatever `cycles` says.
        const int cycles = interval > 0.0f ? b.cycles : 1;
        int k = 0;
        // Jumps to the repetition at or just before `from` instead of counting up from 0: from 3,
        // time 1 and interval 0.5 give k = 4, at 3.0. The cap keeps the value within int.
        if (from > b.time && interval > 0.0f)
            k = static_cast<int>(std::min(std::floor(static_cast<double>(from - b.time) / interval), 1e9));
        for (;; ++k) {
            if (cycles > 0 && k >= cycles) break;
            const float at = b.time + static_cast<float>(k) * interval;
            // Excluding `to` leaves a repetition on a step boundary to the next call, which
            // includes it as `from`, so it is emitted once.
            if (at >= to || at >= length) break;
            if (at >= from) Emit(b.count);
            if (interval == 0.0f) break;
        }
    }
}

void ParticleSystem::Finish() {
    // Cleared before the action, so a finish requested by a callback is kept for the next step.
    finishPending = false;
    switch (stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        GetGameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Ctx().Destroy(&GetGameObject());
        break;
    case ParticleStopAction::Callback:
        stopped.Invoke();
        break;
    }
}

} // namespace Engine
