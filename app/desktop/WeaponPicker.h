#pragma once

#include "engine/core/Handle.h"

#include <memory>
#include <set>
#include <string>

namespace Engine {
class Context;
}
namespace Weapons::WeaponsControl {
class WeaponController;
}

namespace App::Desktop {

// Stands in for the weapon bar until it exists: keeps a weapon picked on the level's weapon
// controller, as the bar's buttons do (WeaponController::OnSelect), so that a click on a free stand
// mounts it. The pick is the first unlocked weapon (catalogue order) not yet mounted in this level,
// at its saved upgrade level; digit keys 1..9 pick the n-th unlocked weapon instead. It stands
// down while the level shows a weapon bar (an active weapon button).
class WeaponPicker {
public:
    // Called after every frame with the digit key pressed in it (0: none).
    void Update(Engine::Context& context, int digit);

private:
    void Pick(Engine::Context& context, Weapons::WeaponsControl::WeaponController& controller,
              const std::string& prefix);

    Engine::Handle<Weapons::WeaponsControl::WeaponController> controller;
    // Shared with the pick's callback, which may run after the picker is gone.
    std::shared_ptr<std::set<std::string>> mounted = std::make_shared<std::set<std::string>>();
    std::string current;
};

} // namespace App::Desktop
