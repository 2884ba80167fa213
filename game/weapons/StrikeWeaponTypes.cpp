#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/weapons/CrystalImpale.h"
#include "game/weapons/CrystalWeapon.h"
#include "game/weapons/DefendingTotemBullet.h"
#include "game/weapons/DollController.h"
#include "game/weapons/DragonFirePillar.h"
#include "game/weapons/DragonWeaponStation.h"
#include "game/weapons/FlowerWeapon.h"
#include "game/weapons/SpinningCarrier.h"
#include "game/weapons/SwordWeapon.h"
#include "game/weapons/TotemWeapon.h"

namespace Weapons {

// The ground, strike and summoned weapons: crystal tower, dragon, flower, sword tower, doll and the
// defending totem, with their spikes, pillars and bolts.
void RegisterStrikeWeaponTypes(Engine::TypeRegistry& types) {
    types.AddComponent<CrystalWeapon>("CrystalWeapon");
    types.AddComponent<CrystalImpale>("CrystalImpale");
    types.AddComponent<DragonWeaponStation>("DragonWeaponStation");
    types.AddComponent<DragonFirePillar>("DragonFirePillar");
    types.AddComponent<FlowerWeapon>("FlowerWeapon");
    types.AddComponent<SwordWeapon>("SwordWeapon");
    types.AddComponent<DollController>("DollController");
    types.AddComponent<SpinningCarrier>("SpinningCarrier");
    types.AddComponent<TotemWeapon>("TotemWeapon");
    types.AddComponent<DefendingTotemBullet>("DefendingTotemBullet");
}

} // namespace Weapons
