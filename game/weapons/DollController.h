#pragma once

#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

namespace Engine {
class Collider;
}

namespace Weapons {

// The doll: every character whose collider its trigger meets gets a "Doll" request (one hit per
// tick) of its damage; a killed character dies the classic way with "Matreshka". What carries the
// doll into the crowd is the template's (a SpinningCarrier on the stand).
class DollController : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Doll";
    static constexpr const char* DeathName = "Matreshka";

    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Weapons
