#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The ice tower: drops into its stand, takes random targets, and throws a frost shard (FreezeBullet)
// in a straight line at each target's position, reaching it in bulletFlyTime (sound "Ice_crystal").
class FreezeTower : public WeaponBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 0.5f;

    // The character carries an ice poison.
    bool AdditionalFilter(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<FreezeTower>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &FreezeTower::bullet)
            .Field("bulletSpawnPoint", &FreezeTower::bulletSpawnPoint)
            .Field("bulletFlyTime", &FreezeTower::bulletFlyTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
