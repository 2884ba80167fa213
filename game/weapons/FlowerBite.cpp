#include "game/weapons/FlowerBite.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
// The character whose Guid names the collider's object; anything else is ignored without the
// roster's warning.
CharacterController* TouchedCharacter(const Engine::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    CharacterController* character = nullptr;
    if (roster && CharactersLogic::Guid::Parse(name)) roster->TryGetCharacter(name, character);
    return character;
}
} // namespace

void FlowerBite::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = TouchedCharacter(other);
    if (!character) return;
    Engine::Handle<CharacterController> target(character);
    const float bite = damage;
    // Not targeted at the bite: a bite already started lands even if the flower goes meanwhile.
    Ctx().tweens.DelayedCall(BiteDelay, [target, bite] {
        CharacterController* c = target.Get();
        if (!c || !c->active) return;
        c->Damage(
            "Flower", [](CharacterController& dead) { dead.ClassicDeath("Flower"); }, false, bite);
    });
}

} // namespace Weapons
