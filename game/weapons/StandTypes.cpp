#include "game/common/GameTypes.h"

#include "engine/content/TypeRegistry.h"


namespace Weapons {

// Stands, the weapon controller and upgrades.
void RegisterStandTypes(Engine::TypeRegistry& types) {
    (void)types;
}

} // namespace Weapons
