/*
 * Settles a won level: tutorial mark, level up, prize money, then progress toward the next weapon.
 * It needs both the loader and the roster of the level just won, and does nothing if either is
 * absent.
 */
#include "app/headless/VictoryStandIn.h"

#include "engine/Context.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>

namespace App {

namespace {
constexpr float PrizeMultipliers[] = {1.0f, 1.5f, 2.0f};
} // namespace

void CollectVictoryStandIn(Engine::Context& context) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    if (!loader || !roster) return;
    // Both are read before LevelUp, so that they describe the level just won.
    const bool bonus = loader->IsBonusLevel;
    const auto level = loader->SelectedLevel();
    if (loader->Level() == 2 && !context.store->HasKey("Tutorial"))
        context.store->SetString("Tutorial", "completed");
    loader->LevelUp();
    // Lives outside 1 to 3 are clamped, which also keeps the table index in range.
    const int stars = std::clamp(roster->Lives(), 1, 3);
    const int raw = level ? static_cast<int>(level->baseMoney * PrizeMultipliers[stars - 1]) : 0;
    // Rounds up to a multiple of ten: a base of 45 with 2 lives gives 67.5, cut to 67, then 70.
    const int prize = (raw + 9) / 10 * 10;
    if (prize > 0) loader->Money().EarnMoney(prize, LevelsData::Money::MoneyEarnLevelPrize);
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    // A bonus level pays its prize but brings no weapon progress.
    if (!progression || progression->AllWeaponsUnlocked() || bonus) return;
    if (auto next = progression->GetLastLockedWeaponSettings())
        next->IncreaseWeaponUnlockProgress(*context.store);
}

} // namespace App
