#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The sword tower: drops into its stand and strikes up to targetCount random characters within its
// radius at each volley, each volley opening with its sword beam. Each strike sets its effect
// (`bullet`) on the character, and bulletFlyTime (real time) later requests "Sword" damage (not one
// hit per tick) of the tower's damage; the effect goes StrikeEffectSeconds after the strike lands.
class SwordWeapon : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Sword";
    // How long the strike's effect stays on the character once the blow has landed.
    static constexpr float StrikeEffectSeconds = 0.5f;

    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::GameObject> column;
    float bulletFlyTime = 0.3f;
    Engine::Handle<Engine::ParticleSystem> swordBeam;

    // The classic death.
    void Die(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<SwordWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &SwordWeapon::bullet)
            .Field("column", &SwordWeapon::column)
            .Field("bulletFlyTime", &SwordWeapon::bulletFlyTime)
            .Field("swordBeam", &SwordWeapon::swordBeam);
    }

protected:
    void PostStart() override;
    void OnWeaponReadyFirstTime() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
