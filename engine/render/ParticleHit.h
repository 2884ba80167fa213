#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace Engine {

class GameObject;

// What a particle's movement in one step ran into: the object whose collider it touched (nullptr:
// nothing), the world point of contact and the surface normal there (zero when not known).
struct ParticleHit {
    GameObject* object = nullptr;
    Vector3 point;
    Vector3 normal;
};

// The collider test that particle collisions use: the segment a particle moves along in one step, in
// world space, and the layers it may hit. Set by the physics layer on the context's particle service
// (ParticleSystems::SetCollisionQuery); without one, particles pass through everything. It must not
// create or destroy objects: the hits are delivered after the whole effect has moved.
using ParticleCollisionQuery = std::function<ParticleHit(Vector3 from, Vector3 to, LayerMask layers)>;

} // namespace Engine
