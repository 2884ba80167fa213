#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The ballista: drops into its stand, takes a random target within its radius, turns to face it and
// fires piercing arrows. Each arrow flies in a straight line from the spawn point to the point 100
// units behind it (against the spawn point's forward axis) over bulletFlyTime, damaging every
// character it passes through, and is destroyed when it arrives.
class BalistaStation : public WeaponBehaviour {
public:
    static constexpr float ArrowRange = 100.0f;

    std::shared_ptr<const Engine::ObjectTemplate> arrow;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 1.0f;

    static void Fields(Engine::FieldTable<BalistaStation>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("arrow", &BalistaStation::arrow)
            .Field("bulletSpawnPoint", &BalistaStation::bulletSpawnPoint)
            .Field("bulletFlyTime", &BalistaStation::bulletFlyTime);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
