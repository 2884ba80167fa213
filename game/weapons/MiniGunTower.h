#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The minigun: drops into its stand (switching its column off once it has grown to full size),
// takes the closest character, turns to face it and fires bullets that reach the target's position
// (as it was at the shot) in 0.05 s, where they request "Minigun" damage and vanish.
class MiniGunTower : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Minigun";
    static constexpr float BulletFlyTime = 0.05f;

    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    Engine::Handle<Engine::GameObject> column;
    Engine::Handle<Engine::ParticleSystem> shootParticle;

    // The classic death, then the sound event "MG_end".
    void Die(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<MiniGunTower>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &MiniGunTower::bullet)
            .Field("bulletSpawnPoint", &MiniGunTower::bulletSpawnPoint)
            .Field("column", &MiniGunTower::column)
            .Field("shootParticle", &MiniGunTower::shootParticle);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
