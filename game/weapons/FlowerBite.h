#pragma once

#include "game/weapons/BulletBehaviour.h"

namespace Engine {
class Collider;
}

namespace Weapons {

// The flower's bite: 0.05 s (real time) after it touches a character that is still alive, a
// "Flower" request of the bite's damage; a killed character dies the plain way.
class FlowerBite : public BulletBehaviour {
public:
    static constexpr float BiteDelay = 0.05f;

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Weapons
