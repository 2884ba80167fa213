#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The crystal tower: drops into its stand, takes a random character within its radius and raises a
// row of crystal spikes (a CrystalImpale) from its spawn point toward it. The row keeps the tilt the
// impale template has and lies across the line to the character (heading + 90 degrees); the spikes
// hurt with the tower's damage ("Crystal", knock-away death) while they grow.
class CrystalWeapon : public WeaponBehaviour {
public:
    static constexpr float RowHeadingOffset = 90.0f;

    std::shared_ptr<const Engine::ObjectTemplate> impale;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;

    static void Fields(Engine::FieldTable<CrystalWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("impale", &CrystalWeapon::impale)
            .Field("bulletSpawnPoint", &CrystalWeapon::bulletSpawnPoint);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
