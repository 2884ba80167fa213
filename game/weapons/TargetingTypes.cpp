#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/weapons/TargetManager.h"

namespace Weapons {

// The target manager and the weapon base.
void RegisterTargetingTypes(Engine::TypeRegistry& types) {
    types.AddComponent<TargetManager>("TargetManager");
}

} // namespace Weapons
