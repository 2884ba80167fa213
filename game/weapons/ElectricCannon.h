#pragma once

#include "engine/animation/Animator.h"
#include "game/weapons/ChainWeapon.h"
#include "game/weapons/IWeaponUpgradable.h"

namespace Weapons {

// The electric cannon: a chain weapon whose hops request "Tesla" damage (sound "Tesla" per chain).
// Its countdown runs at the speed of the first animator under it, so a boosted stand (whose
// animators run at up to 1.5) counts down faster. Its victims die of the electric shock.
class ElectricCannon : public ChainWeapon, public Interfaces::IWeaponUpgradable {
public:
    static constexpr const char* DamageSource = "Tesla";

    const std::shared_ptr<WeaponUpgradeData>& Data() const override { return upgradeData; }
    void SetupWeaponUpgrade(int level) override { ChainWeapon::SetupWeaponUpgrade(level); }
    void Die(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<ElectricCannon>& t) { ChainFields(t); }

protected:
    const char* Caller() const override { return DamageSource; }
    const char* ShotSound() const override { return "Tesla"; }
    float CountdownSpeed() const override;
    void BeginStartUp() override;
    CharactersLogic::CharacterController::DeathCallback Fallback() const override;

private:
    Engine::Handle<Engine::Animator> _animator;
};

} // namespace Weapons
