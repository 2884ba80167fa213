/*
 * Registers ten weapon components with the type registry, pairing each class with a string name.
 * The strings are written by hand, so renaming a class leaves its registered name as it was.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/weapons/AnimationParticleInstancer.h"
#include "game/weapons/BalistaArrowWeapon.h"
#include "game/weapons/BalistaStation.h"
#include "game/weapons/BomberStation.h"
#include "game/weapons/BombersBomb.h"
#include "game/weapons/CannonShoot.h"
#include "game/weapons/KnifeController.h"
#include "game/weapons/MiniGunTower.h"
#include "game/weapons/RocketGunWeapon.h"
#include "game/weapons/RocketWeapon.h"

namespace Weapons {

// The knife, cannon, ballista, rocket launcher, minigun and bomber with their projectiles.
void RegisterWeaponFamilyTypes(Engine::TypeRegistry& types) {
    // A weapon station and its projectile are separate entries, as with BalistaStation and
    // BalistaArrowWeapon; a new component in this family needs its own include above and its own
    // line here.
    types.AddComponent<KnifeController>("KnifeController");
    types.AddComponent<CannonShoot>("CannonShoot");
    types.AddComponent<AnimationParticleInstancer>("AnimationParticleInstancer");
    types.AddComponent<BalistaStation>("BalistaStation");
    types.AddComponent<BalistaArrowWeapon>("BalistaArrowWeapon");
    types.AddComponent<RocketGunWeapon>("RocketGunWeapon");
    types.AddComponent<RocketWeapon>("RocketWeapon");
    types.AddComponent<MiniGunTower>("MiniGunTower");
    types.AddComponent<BomberStation>("BomberStation");
    types.AddComponent<BombersBomb>("BombersBomb");
}

} // namespace Weapons
