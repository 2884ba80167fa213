#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshHit.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The rocket launcher: drops into its stand, takes the closest character and, for every target of a
// volley whatever the target's position, lobs a rocket onto a random ground point near itself: a
// random point of the disc of bomberRadius around the launcher, moved to the nearest navigation-mesh
// point within `radius`. With no mesh point that near it fires nothing for that target (the cooldown
// restarts all the same). The rocket explodes when it lands and is destroyed 0.25 s later.
class RocketGunWeapon : public WeaponBehaviour {
public:
    static constexpr float JumpHeight = 10.0f;
    static constexpr float RocketLifeAfterExplosion = 0.25f;

    float bomberRadius = 10.0f;
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 1.0f;

    // The mesh point the last rocket was sent to (hit false when the last shot found none).
    const Engine::NavMeshHit& LastHit() const { return _hit; }

    static void Fields(Engine::FieldTable<RocketGunWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bomberRadius", &RocketGunWeapon::bomberRadius)
            .Field("bullet", &RocketGunWeapon::bullet)
            .Field("bulletSpawnPoint", &RocketGunWeapon::bulletSpawnPoint)
            .Field("bulletFlyTime", &RocketGunWeapon::bulletFlyTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;

private:
    Engine::NavMeshHit _hit;
};

} // namespace Weapons
