/*
 * Resolves a touched object to a character by its name, giving nullptr when any step fails.
 */
#include "game/weapons/CharacterLookup.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/Guid.h"

namespace Weapons {

CharactersLogic::CharacterController* CharacterLookup::FromObject(const Engine::GameObject& touched) {
    // Parsed first so that ordinary scenery never reaches the roster, which would report the
    // unknown name.
    if (!CharactersLogic::Guid::Parse(touched.Name())) return nullptr;
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    if (!roster) return nullptr;
    CharactersLogic::CharacterController* character = nullptr;
    return roster->TryGetCharacter(touched.Name(), character) ? character : nullptr;
}

} // namespace Weapons
