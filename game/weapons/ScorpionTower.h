#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The scorpion tower: drops into its stand, takes the closest character, turns to face it, and
// throws a sting (ScorpionBullet) at its position, reaching it in bulletFlyTime (sound "Scorpio").
class ScorpionTower : public WeaponBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 0.5f;

    // The character carries a scorpion poison.
    bool AdditionalFilter(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<ScorpionTower>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &ScorpionTower::bullet)
            .Field("bulletSpawnPoint", &ScorpionTower::bulletSpawnPoint)
            .Field("bulletFlyTime", &ScorpionTower::bulletFlyTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
