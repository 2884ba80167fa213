#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// One live particle. Position and velocity are in the effect's simulation space (its object's local
// space, or the world).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0;
    // Seconds of (effect) time left; the particle dies when it reaches 0.
    float remainingLifetime = 0;
    float size = 1;
    Color color = Color::White();

    float Age() const { return startLifetime - remainingLifetime; }
};

} // namespace Engine
