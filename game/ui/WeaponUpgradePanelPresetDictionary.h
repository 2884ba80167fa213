#pragma once

#include "game/common/SerializableDictionary.h"
#include "game/ui/WeaponUpgradePanelPreset.h"

#include <memory>
#include <string>

namespace UI {

// Weapon name → the upgrade panel's preset of that weapon.
class WeaponUpgradePanelPresetDictionary
    : public SerializableDictionary<std::string, std::shared_ptr<WeaponUpgradePanelPreset>> {};

} // namespace UI
