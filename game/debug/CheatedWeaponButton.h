#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class Text;
}
namespace Weapons {
class WeaponUpgradeController;
}

namespace Base::CheatPanel {

// One entry of the cheat panel's weapon list: the weapon's name and internal upgrade level, with
// buttons that unlock, lock, raise and lower it. Without the weapon's upgrade controller (a weapon
// the bar has no button for) the level buttons do nothing.
class CheatedWeaponButton : public Engine::Component {
public:
    Engine::Handle<Engine::Text> weaponName;
    Engine::Handle<Engine::Text> weaponLevel;
    std::string _prefix;
    Engine::Handle<Weapons::WeaponUpgradeController> _upgradeController;

    void Setup(const std::string& name, const std::string& prefix);
    void UnlockWeapon();
    void LockWeapon();
    void IncreaseWeaponLevel();
    void DecreaseWeaponLevel();

    static void Fields(Engine::FieldTable<CheatedWeaponButton>& t);

private:
    void ShowLevel(int level);
};

} // namespace Base::CheatPanel
