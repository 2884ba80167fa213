/*
 * Sets up closest-character targeting with rotation control, and hands each shot to TowerShot with
 * the sting's template, spawn point and flight time.
 */
#include "game/weapons/ScorpionTower.h"

#include "game/characters/CharacterController.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/ScorpionBullet.h"
#include "game/weapons/TowerShot.h"

namespace Weapons {

void ScorpionTower::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Closest);
    controlRotation = true;
    waitForRotation = true;
}

// Looks the poison up under the same Caller the sting adds it with, so the two must stay equal.
// Without a poison component the answer is false.
bool ScorpionTower::AdditionalFilter(CharactersLogic::CharacterController& character) {
    const CharactersLogic::CharacterPoison* poison = character.poison.Get();
    return poison && poison->IsPoisoned(ScorpionBullet::Caller);
}

void ScorpionTower::OnWeaponReady(CharactersLogic::CharacterController& character) {
    TowerShot::Fire(*this, {bullet, bulletSpawnPoint, bulletFlyTime, std::nullopt, "Scorpio"}, character);
}

} // namespace Weapons
