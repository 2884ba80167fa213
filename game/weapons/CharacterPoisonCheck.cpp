#include "game/weapons/CharacterPoisonCheck.h"

#include "game/characters/CharacterController.h"

namespace Weapons {

// No poison component is read yet, so nothing counts as poisoned and the filter removes nothing.
// Once the character carries its poison component this becomes its IsPoisoned().
bool CharacterIsPoisoned(const CharactersLogic::CharacterController&) { return false; }

} // namespace Weapons
