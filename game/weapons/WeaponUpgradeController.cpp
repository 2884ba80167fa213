/*
 * Stores a weapon's upgrade level as two numbers, a step and a tier, and folds them into one
 * internal level from which the price, the icon and the progress bar are derived. The level
 * methods read the store anew instead of the cached pair, so a value written elsewhere is picked
 * up. Changes go through Store, which writes both keys and refreshes the pair; saving to disk is
 * left to its callers.
 */
#include "game/weapons/WeaponUpgradeController.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponsProgression.h"

#include <cmath>

namespace Weapons {

// With base 100 and k 2, before rounding, level 3 costs 800, level 4 costs 800 + 400 = 1200 and
// level 5 costs 800 + 800 = 1600.
int WeaponUpgradeController::CalculateUpgradePrice(float base, float k, int level) {
    const float raw = level <= 3
                          ? std::pow(k, static_cast<float>(level)) * base
                          : std::pow(k, 3.0f) * base + std::pow(k, static_cast<float>(level - 2)) * base;
    return Base::Helpers::PrettifyNumber(raw);
}

// The tier is read first because it sets the upper bound of the step: a stored step of 2 at tier 3
// reads as 0, giving level 6 and not 8.
int WeaponUpgradeController::StoredStep(Engine::PreferencesStore& store, const std::string& name) {
    // Tier 3 has only its first step: internal level 6 is the last.
    const int lastStep = StoredTier(store, name) == MaxTier ? 0 : StepsPerTier - 1;
    return store.ReadInt(LocalKey(name), 0, 0, lastStep);
}

int WeaponUpgradeController::StoredTier(Engine::PreferencesStore& store, const std::string& name) {
    return store.ReadInt(GlobalKey(name), 1, 1, MaxTier);
}

void WeaponUpgradeController::Setup() {
    Engine::PreferencesStore& store = *Ctx().store;
    _localLevel = StoredStep(store, prefix);
    _globalLevel = StoredTier(store, prefix);
}

// A weapon with no stored progress reads as 0 and so counts as locked.
bool WeaponUpgradeController::IsLocked() const {
    return WeaponKeys(*Ctx().store).UnlockProgress(prefix) < 1.0f;
}

// A live progression object decides; the saved flag is asked only when there is none, and an
// absent flag means not held back.
bool WeaponUpgradeController::IsAfterLocked() const {
    if (const WeaponsProgression* progression = WeaponsProgression::Instance.Get())
        return progression->IsWeaponAfterlocked(prefix);
    return WeaponKeys(*Ctx().store).AfterLocked(prefix) == 1;
}

// The tier alone is enough, since tier 3 allows no step but 0.
bool WeaponUpgradeController::IsMaxLevel() const {
    return StoredTier(*Ctx().store, prefix) == MaxTier;
}

int WeaponUpgradeController::GetInternalLevel() const {
    Engine::PreferencesStore& store = *Ctx().store;
    return StoredStep(store, prefix) + StepsPerTier * StoredTier(store, prefix) - StepsPerTier;
}

// Writes both keys together, because a step means nothing without its tier.
void WeaponUpgradeController::Store(int step, int tier) {
    Engine::PreferencesStore& store = *Ctx().store;
    store.SetInt(LocalKey(prefix), step);
    store.SetInt(GlobalKey(prefix), tier);
    _localLevel = step;
    _globalLevel = tier;
}

std::string WeaponUpgradeController::Icon(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < upgradeIcons.size())
        return upgradeIcons[static_cast<std::size_t>(index)];
    Ctx().log.Error("WeaponUpgradeController '{0}': no upgrade icon {1} (it has {2})", prefix, index,
                    upgradeIcons.size());
    return {};
}

UpgradeData WeaponUpgradeController::GetUpgrade(bool levelUp) {
    Engine::PreferencesStore& store = *Ctx().store;
    int step = StoredStep(store, prefix);
    int tier = StoredTier(store, prefix);
    bool tierChanged = false;
    if (tier <= MaxTier - 1 && levelUp) {
        // From tier 1 step 2 the step reaches 3 and wraps to tier 2 step 0: internal level 0 + 6 −
        // 3 = 3, shown as 4.
        if (++step == StepsPerTier) {
            ++tier;
            step = 0;
            tierChanged = true;
        }
        Store(step, tier);
    } else {
        _localLevel = step;
        _globalLevel = tier;
    }
    store.Save();

    const int level = step + StepsPerTier * tier - StepsPerTier;
    UpgradeData data;
    data.Icon = Icon(level);
    // This is the price of the next upgrade, taken after any rise.
    data.Price = CalculateUpgradePrice(level);
    data.GlobalLevel = level + 1;
    data.ProgressBar = static_cast<float>(step) * ProgressPerStep;
    // Echoes the request, so it is true at tier 3 as well, where the level stays.
    data.levelUp = levelUp;
    data.globalLevelUp = tierChanged;
    data.OutlinedIcon = outlinedIcon;
    data.MaxLevel = tier == MaxTier;
    return data;
}

// Sets the level outright, whatever was stored before. The fixed 3 and 4 below follow from tier 2
// step 0 and must change with it.
UpgradeData WeaponUpgradeController::GetLatestUpgrade() {
    Store(0, 2);
    Ctx().store->Save();
    UpgradeData data;
    data.Icon = Icon(3);
    data.Price = CalculateUpgradePrice(3);
    data.GlobalLevel = 4;
    data.ProgressBar = 0.0f;
    data.levelUp = true;
    data.globalLevelUp = true;
    data.OutlinedIcon = outlinedIcon;
    data.MaxLevel = false;
    return data;
}

int WeaponUpgradeController::IncreaseInternalLevel() {
    Engine::PreferencesStore& store = *Ctx().store;
    const int step = StoredStep(store, prefix);
    const int tier = StoredTier(store, prefix);
    const int level = step + StepsPerTier * tier - StepsPerTier;
    // Stopping at 6 keeps the tier from passing MaxTier; level 5 is tier 2 step 2 and moves to
    // tier 3 step 0.
    if (level > 5) return level;
    if (step == StepsPerTier - 1)
        Store(0, tier + 1);
    else
        Store(step + 1, tier);
    return level + 1;
}

int WeaponUpgradeController::DecreaseInternalLevel() {
    Engine::PreferencesStore& store = *Ctx().store;
    const int step = StoredStep(store, prefix);
    const int tier = StoredTier(store, prefix);
    const int level = step + StepsPerTier * tier - StepsPerTier;
    if (level <= 0) return level;
    // Stepping down from level 6, tier 3 step 0, lands on tier 2 step 2, which is level 5.
    if (step == 0)
        Store(StepsPerTier - 1, tier - 1);
    else
        Store(step - 1, tier);
    return level - 1;
}

// Adds prices that are already rounded one by one; a maxLevel of 0 or less gives 0.
int WeaponUpgradeController::GetSumCost(int maxLevel) const {
    float sum = 0.0f;
    for (int level = 0; level < maxLevel; ++level)
        sum += static_cast<float>(CalculateUpgradePrice(level));
    return static_cast<int>(sum);
}

void WeaponUpgradeController::LevelUpAnimation() {
    Engine::Text* text = levelUpText.Get();
    if (!text) return;
    Engine::Transform& t = text->GetTransform();
    Engine::Context& ctx = Ctx();
    ctx.tweens.Kill(&text->GetGameObject());
    // Restarting from the base position keeps repeated calls from climbing higher each time.
    t.SetLocalPosition(levelUpTextBasePosition);
    Engine::DOLocalMoveY(t, levelUpTextBasePosition.y + 100.0f, 1.0f);
    Engine::Color c = text->color;
    c.a = 0.0f;
    text->color = c;
    // The parts add up to 0.25 + 0.5 + 0.25 = 1 s, the length of the rise.
    Engine::Sequence fade = ctx.tweens.CreateSequence();
    fade.Append(Base::Helpers::DOFadeAlpha(*text, 1.0f, 0.25f));
    fade.AppendInterval(0.5f);
    fade.Append(Base::Helpers::DOFadeAlpha(*text, 0.0f, 0.25f));
    fade.SetTarget(text);
}

} // namespace Weapons
