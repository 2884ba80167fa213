#include "game/common/GameTypes.h"

#include "engine/content/TypeRegistry.h"


namespace Weapons {

// The knife, cannon, ballista, rocket launcher, minigun and bomber with their projectiles.
void RegisterWeaponFamilyTypes(Engine::TypeRegistry& types) {
    (void)types;
}

} // namespace Weapons
