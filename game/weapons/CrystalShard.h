#pragma once

#include "game/weapons/BulletBehaviour.h"

namespace CharactersLogic {
class CharacterController;
}
namespace Engine {
class Collider;
}

namespace Weapons {

// A crystal spike: every character it touches gets a "Crystal" request (one hit per tick) of the
// spike's damage; a killed character is knocked away, turns grey and ghostly and goes after 3 s.
class CrystalShard : public BulletBehaviour {
public:
    static constexpr float DeathSeconds = 3.0f;
    static constexpr float Lift = 50.0f;
    static constexpr float Spin = 4.0f;

    // The knock-away death; needs nothing of the spike, which may be gone by then.
    static void Die(CharactersLogic::CharacterController& character);

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Weapons
