/*
 * Enters the status and chain weapons, along with several of their projectiles, into the type
 * registry, each under a string that matches its class name.
 */
#include "game/weapons/StatusAndChainWeaponTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/ChickenController.h"
#include "game/weapons/ChickenProjectleSpawner.h"
#include "game/weapons/ElectricCannon.h"
#include "game/weapons/ExplosionWeapon.h"
#include "game/weapons/FireTowerWeapon.h"
#include "game/weapons/FreezeBullet.h"
#include "game/weapons/FreezeTower.h"
#include "game/weapons/HammerImpulse.h"
#include "game/weapons/IceFlamethrower.h"
#include "game/weapons/ScorpionBullet.h"
#include "game/weapons/ScorpionTower.h"
#include "game/weapons/StunBullet.h"
#include "game/weapons/StunTower.h"
#include "game/weapons/TimeWeapon.h"

namespace Weapons {

// The names are separate literals, so renaming a class does not change its registered name. A new
// component of this group needs its own line here as well as its include.
void RegisterStatusAndChainWeaponTypes(Engine::TypeRegistry& types) {
    types.AddComponent<FreezeTower>("FreezeTower");
    types.AddComponent<FreezeBullet>("FreezeBullet");
    types.AddComponent<ScorpionTower>("ScorpionTower");
    // The sting is a component in its own right, not part of the tower, so it has its own entry.
    types.AddComponent<ScorpionBullet>("ScorpionBullet");
    types.AddComponent<StunTower>("StunTower");
    types.AddComponent<StunBullet>("StunBullet");
    types.AddComponent<TimeWeapon>("TimeWeapon");
    // The spelling is the registered key itself; altering the string would register the type under
    // a different name.
    types.AddComponent<ChickenProjectleSpawner>("ChickenProjectleSpawner");
    types.AddComponent<ChickenController>("ChickenController");
    types.AddComponent<ElectricCannon>("ElectricCannon");
    types.AddComponent<FireTowerWeapon>("FireTowerWeapon");
    types.AddComponent<IceFlamethrower>("IceFlamethrower");
    types.AddComponent<ExplosionWeapon>("ExplosionWeapon");
    types.AddComponent<HammerImpulse>("HammerImpulse");
}

} // namespace Weapons
