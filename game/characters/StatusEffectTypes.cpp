#include "game/common/GameTypes.h"

#include "engine/content/TypeRegistry.h"


namespace CharactersLogic {

// Armour, poison, freezing, cutting, path writing, rings and the small attackers.
void RegisterStatusEffectTypes(Engine::TypeRegistry& types) {
    (void)types;
}

} // namespace CharactersLogic
