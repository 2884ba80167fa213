#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

namespace Weapons {

// The stun tower's shell. Every character it touches, in flight or in its blast, gets a "StunTower"
// request (one hit per tick) of the shell's damage and is stunned: it stops, its animators pause, its
// agent is switched off and its "stun" effect plays; 2 s later (real time) a character still alive
// and active walks on. Each touch has its own release. Explode plays the blast, grows the sphere from
// r to 3r over 0.1 s and then destroys the shell.
class StunBullet : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "StunTower";
    static constexpr const char* DeathCaller = "BlackTower";
    static constexpr float StunSeconds = 2.0f;
    static constexpr float BlastSeconds = 0.1f;
    static constexpr float BlastGrowth = 3.0f;

    Engine::Handle<Engine::ParticleSystem> explosion;

    void Explode();
    // The classic death with "BlackTower".
    void Die(CharactersLogic::CharacterController& character) override;
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Stuns the character for StunSeconds (the shell's touch without its damage).
    static void Stun(CharactersLogic::CharacterController& character);

    static void Fields(Engine::FieldTable<StunBullet>& t) {
        t.Inherit<BulletBehaviour>().Field("explosion", &StunBullet::explosion);
    }

private:
    Engine::Handle<Engine::SphereCollider> collider;
    bool _exploding = false;
};

} // namespace Weapons
