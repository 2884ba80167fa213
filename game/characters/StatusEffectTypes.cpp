/*
 * Ties nine component types to the names content uses for them, as one step of RegisterGameTypes.
 * The string and the template argument are independent: renaming a class leaves its content name
 * as it was, while changing a string cuts off content that still uses the old one.
 */
#include "engine/content/TypeRegistry.h"
#include "game/characters/BeachRing.h"
#include "game/characters/CharacterArmor.h"
#include "game/characters/CharacterCutter.h"
#include "game/characters/CharacterPathWriter.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/Freezer.h"
#include "game/common/GameTypes.h"
#include "game/weapons/CrystalShard.h"
#include "game/weapons/FireWeapon.h"
#include "game/weapons/FlowerBite.h"

namespace CharactersLogic {

// Armour, poison, freezing, cutting, path writing, rings and the small attackers.
void RegisterStatusEffectTypes(Engine::TypeRegistry& types) {
    types.AddComponent<CharacterArmor>("CharacterArmor");
    types.AddComponent<CharacterPoison>("CharacterPoison");
    types.AddComponent<Freezer>("Freezer");
    types.AddComponent<CharacterCutter>("CharacterCutter");
    types.AddComponent<CharacterPathWriter>("CharacterPathWriter");
    types.AddComponent<BeachRing>("BeachRing");
    // The Weapons namespace is not part of the content name.
    types.AddComponent<Weapons::FireWeapon>("FireWeapon");
    types.AddComponent<Weapons::CrystalShard>("CrystalShard");
    types.AddComponent<Weapons::FlowerBite>("FlowerBite");
}

} // namespace CharactersLogic
