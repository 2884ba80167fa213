#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The stun tower: drops into its stand, takes random targets, and throws a shell (StunBullet) in
// a straight line at each target's position, where it explodes after bulletFlyTime (sound "Tower").
class StunTower : public WeaponBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 0.5f;

    static void Fields(Engine::FieldTable<StunTower>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &StunTower::bullet)
            .Field("bulletSpawnPoint", &StunTower::bulletSpawnPoint)
            .Field("bulletFlyTime", &StunTower::bulletFlyTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
