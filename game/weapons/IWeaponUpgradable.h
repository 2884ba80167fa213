#pragma once

#include <memory>

namespace Weapons {
class WeaponUpgradeData;
}

namespace Weapons::Interfaces {

// A weapon whose parameters per upgrade level come from its upgrade data.
class IWeaponUpgradable {
public:
    virtual ~IWeaponUpgradable() = default;
    virtual const std::shared_ptr<WeaponUpgradeData>& Data() const = 0;
    // Writes the parameters of that level into the weapon.
    virtual void SetupWeaponUpgrade(int level) = 0;
};

} // namespace Weapons::Interfaces
