/*
 * Fills the type registry it is handed with weapon types, pairing each C++ class with a string
 * name: nine go in as components and one as a data asset.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/weapons/AnimationAndScaleBasedWeaponCtrl.h"
#include "game/weapons/AnimationWeaponController.h"
#include "game/weapons/PreviewRotationsSync.h"
#include "game/weapons/StandRailsController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponPreloader.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponUpgradeData.h"
#include "game/weapons/WeaponsAnimator.h"
#include "game/weapons/WeaponsManager.h"

namespace Weapons {

// Stands, the weapon controller and upgrades.
void RegisterStandTypes(Engine::TypeRegistry& types) {
    // The name is a literal written apart from the template argument, so renaming the class leaves
    // the registered string as it was. The WeaponsControl qualifier is not part of the string.
    types.AddComponent<WeaponsControl::WeaponsManager>("WeaponsManager");
    types.AddComponent<WeaponsControl::WeaponController>("WeaponController");
    types.AddComponent<WeaponsControl::StandRailsController>("StandRailsController");
    types.AddComponent<WeaponsControl::PreviewRotationsSync>("PreviewRotationsSync");
    types.AddComponent<WeaponsControl::WeaponsAnimator>("WeaponsAnimator");
    types.AddComponent<WeaponsControl::WeaponPreloader>("WeaponPreloader");
    // Registered through AddDataAsset, not AddComponent like its neighbours, so keep the call when
    // reordering or copying lines.
    types.AddDataAsset<WeaponUpgradeData>("WeaponUpgradeData");
    types.AddComponent<WeaponUpgradeController>("WeaponUpgradeController");
    types.AddComponent<AnimationWeaponController>("AnimationWeaponController");
    types.AddComponent<AnimationAndScaleBasedWeaponCtrl>("AnimationAndScaleBasedWeaponCtrl");
}

} // namespace Weapons
