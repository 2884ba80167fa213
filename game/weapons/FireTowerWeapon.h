#pragma once

#include "game/weapons/ChainWeapon.h"

namespace Weapons {

// The fire tower: the electric cannon's twin with fire. It drops into its stand at start-up, its
// countdown runs at the plain frame duration (the boost does not speed it up), its chain requests
// "Firetower" damage with the sound "Tower", and its victims burst in fire.
class FireTowerWeapon : public ChainWeapon {
public:
    static constexpr const char* DamageSource = "Firetower";

    void Die(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<FireTowerWeapon>& t) { ChainFields(t); }

protected:
    const char* Caller() const override { return DamageSource; }
    const char* ShotSound() const override { return "Tower"; }
    void BeginStartUp() override;
    CharactersLogic::CharacterController::DeathCallback Fallback() const override;
};

} // namespace Weapons
