#include "game/weapons/WeaponPreloader.h"

#include "engine/Context.h"

#include <string>

namespace Weapons::WeaponsControl {

void WeaponPreloader::Awake() {
    if (!weaponTemplate) return;
    Engine::Transform& self = GetTransform();
    Engine::GameObject* copy = Ctx().assets.Instantiate(*weaponTemplate, self.Position(), self.Rotation());
    // The sequence number is the engine's instance number of a component.
    if (copy) copy->SetName(copy->Name() + std::to_string(Sequence()));
}

} // namespace Weapons::WeaponsControl
