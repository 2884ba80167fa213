#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The dragon: drops into its stand (with the tweening library's default ease), takes a random
// character within its radius and turns to face it. Each shot spits a fireball that flies in a
// straight line, over bulletFlyTime, to the ground ahead of the character (pillarSpawnDistance along
// its forward, on the nearest point of the navigation mesh, raised 0.5), and leaves a fire pillar
// there that burns with the station's damage.
class DragonWeaponStation : public WeaponBehaviour {
public:
    static constexpr float PillarLift = 0.5f;

    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    std::shared_ptr<const Engine::ObjectTemplate> firePillar;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 1.0f;
    float pillarSpawnDistance = 0.0f;

    static void Fields(Engine::FieldTable<DragonWeaponStation>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &DragonWeaponStation::bullet)
            .Field("firePillar", &DragonWeaponStation::firePillar)
            .Field("bulletSpawnPoint", &DragonWeaponStation::bulletSpawnPoint)
            .Field("bulletFlyTime", &DragonWeaponStation::bulletFlyTime)
            .Field("pillarSpawnDistance", &DragonWeaponStation::pillarSpawnDistance);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
