#pragma once

namespace CharactersLogic {
class CharacterController;
}

namespace Weapons {

// Whether any poison acts on the character now: what target selection asks for weapons with
// DoNotAttackPoisoned. The one place that reads the character's poison state, so the target manager
// never depends on how it is stored.
bool CharacterIsPoisoned(const CharactersLogic::CharacterController& character);

} // namespace Weapons
