#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanPoisonCharacter.h"

namespace Engine {
class Collider;
}

namespace Weapons {

// The ice tower's frost shard. Every character it touches on its way gets an "Icetower" request of 0
// (one hit per tick), an "Icetower" poison of 4 hits of the shard's damage 1 s apart (a second one
// while the first runs is ignored), a 2.5 s freeze with the "freeze" effect unless it was ever frozen,
// and the shard's own effect, detached and played where it touched.
class FreezeBullet : public BulletBehaviour, public Interfaces::ICanPoisonCharacter {
public:
    static constexpr const char* Caller = "Icetower";
    static constexpr int PoisonTicks = 4;
    static constexpr float PoisonPeriod = 1.0f;
    static constexpr float FreezeSeconds = 2.5f;
    // How long the detached effect is kept before it goes.
    static constexpr float EffectSeconds = 3.0f;

    Engine::Handle<Engine::ParticleSystem> particleSystem;

    // The classic death with "Icetower".
    void Die(CharactersLogic::CharacterController& character) override;
    void Disappear(CharactersLogic::CharacterController&) override {}
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<FreezeBullet>& t) {
        t.Inherit<BulletBehaviour>().Field("particleSystem", &FreezeBullet::particleSystem);
    }
};

} // namespace Weapons
