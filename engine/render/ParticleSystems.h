#pragma once

#include "engine/core/Handle.h"
#include "engine/render/ParticleHit.h"

#include <vector>

namespace Engine {

class ParticleSystem;

// The context's particle service (Context::particles): steps every enabled effect once a frame, after
// the frame tasks, in the order they were enabled, and holds the collider query that particle
// collisions use. Effects enabled during the step first move in the next frame.
class ParticleSystems {
public:
    void SetCollisionQuery(ParticleCollisionQuery query) { collisionQuery = std::move(query); }
    const ParticleCollisionQuery& CollisionQuery() const { return collisionQuery; }

    // Called by the context once a frame with the frame's game time.
    void Update(float deltaTime);

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    // Effects currently stepped.
    std::size_t ActiveCount() const { return active; }

private:
    std::vector<Handle<ParticleSystem>> systems;
    std::size_t active = 0;
    bool compactPending = false;
    bool updating = false;
    ParticleCollisionQuery collisionQuery;
    void Compact();
};

} // namespace Engine
