/*
 * Reads the poison state through the character's handle; a character without a poison component
 * counts as not poisoned.
 */
#include "game/weapons/CharacterPoisonCheck.h"

#include "game/characters/CharacterController.h"
#include "game/characters/CharacterPoison.h"

namespace Weapons {

bool CharacterIsPoisoned(const CharactersLogic::CharacterController& character) {
    const CharactersLogic::CharacterPoison* poison = character.poison.Get();
    return poison && poison->IsPoisoned();
}

} // namespace Weapons
