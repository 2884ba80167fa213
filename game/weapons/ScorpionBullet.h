#pragma once

#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanPoisonCharacter.h"

namespace Engine {
class Collider;
}

namespace Weapons {

// The scorpion tower's sting. Every character it touches gets a "Scorpion" poison of 6 hits of the
// sting's damage 0.25 s apart (a second one while the first runs is ignored), a 2.5 s freeze with the
// "poison" effect unless it was ever frozen, and its "BodyCut" effect switched on under its root.
class ScorpionBullet : public BulletBehaviour, public Interfaces::ICanPoisonCharacter {
public:
    static constexpr const char* Caller = "Scorpion";
    static constexpr int PoisonTicks = 6;
    static constexpr float PoisonPeriod = 0.25f;
    static constexpr float FreezeSeconds = 2.5f;

    // The classic death with "Scorpion".
    void Die(CharactersLogic::CharacterController& character) override;
    void Disappear(CharactersLogic::CharacterController&) override {}
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Weapons
