#pragma once

#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

namespace Weapons {

// The starting weapon: a blade that rides its stand's rails. It never takes targets and its volley
// does nothing; when its trigger collider meets a character it requests "Knife" damage, one hit per
// tick, and a fatal blow cuts the character in two at the blade (ducks die the classic way).
class KnifeController : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Knife";

    // The cut death at the blade's position.
    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void PostStart() override {}
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}
};

} // namespace Weapons
