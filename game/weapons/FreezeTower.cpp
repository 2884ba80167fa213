/*
 * Registers for random targets and hands each shot to TowerShot with the tower's bullet settings.
 */
#include "game/weapons/FreezeTower.h"

#include "game/characters/CharacterController.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/FreezeBullet.h"
#include "game/weapons/TowerShot.h"

namespace Weapons {

void FreezeTower::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Random);
}

bool FreezeTower::AdditionalFilter(CharactersLogic::CharacterController& character) {
    const CharactersLogic::CharacterPoison* poison = character.poison.Get();
    // The key must be the one FreezeBullet poisons with, or the check would miss the shard's
    // poison; a character without a poison component gives false.
    return poison && poison->IsPoisoned(FreezeBullet::Caller);
}

void FreezeTower::OnWeaponReady(CharactersLogic::CharacterController& character) {
    TowerShot::Fire(*this, {bullet, bulletSpawnPoint, bulletFlyTime, Engine::Ease::Linear, "Ice_crystal"},
                    character);
}

} // namespace Weapons
