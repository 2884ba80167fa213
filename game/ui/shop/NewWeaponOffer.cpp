/*
 * Chooses a hard-locked weapon for a card and later unlocks it. Prepare leaves the choice in
 * selectedPrefix and its picture in Icon; ProcessBuy finds the weapon again by that prefix, so it
 * fails until a choice was made. The payment path is ignored and nothing is charged here.
 */
#include "game/ui/shop/NewWeaponOffer.h"

#include "engine/Context.h"
#include "engine/ui/Image.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>

namespace UI::MiniShop {

namespace {
constexpr int OfferedAmongFirst = 4;
}

void NewWeaponOffer::Prepare(Engine::Context& ctx) {
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!progression) return;
    const auto locked = progression->GetAllHardLockedWeapons();
    if (locked.empty()) return;
    // With 9 locked weapons among is 4 and the index runs from 0 to 3; with 2 it is 0 or 1.
    const int among = std::min(OfferedAmongFirst, static_cast<int>(locked.size()));
    const auto& weapon = locked[static_cast<std::size_t>(ctx.random.Range(0, among))];
    if (!weapon) return;
    selectedPrefix = weapon->prefix;
    UIController* hud = UIController::Instance.Get();
    WeaponButton* button = hud ? hud->GetWeaponButtonByPrefix(selectedPrefix) : nullptr;
    // The picture on the HUD's own button comes first, then the weapon's first icon; with neither,
    // Icon keeps the value the offer already had.
    if (Engine::Image* image = button ? button->icon.Get() : nullptr; image && !image->sprite.empty())
        Icon = image->sprite;
    else if (!weapon->weaponIcons.empty())
        Icon = weapon->weaponIcons.front();
}

bool NewWeaponOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    (void)path;
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!progression || selectedPrefix.empty()) return false;
    std::shared_ptr<Weapons::WeaponSettings> settings;
    for (const auto& weapon : progression->weapons)
        if (weapon && weapon->prefix == selectedPrefix) settings = weapon;
    // Checked before the first change to the progression, so an unknown prefix leaves it
    // untouched.
    if (!settings) {
        ctx.log.Warning("NewWeaponOffer: no weapon \"{0}\" in the weapon order; nothing is unlocked",
                        selectedPrefix);
        return false;
    }
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    progression->UnlockWeapon(selectedPrefix);
    progression->MarkWeaponAsUnlockedBySlots(selectedPrefix, loader ? loader->Level() : 0);
    progression->InsertWeaponToLastUnlocked(settings);
    // The insert rebuilds the weapon bar: the button is looked up again, the old one is going.
    UIController* hud = UIController::Instance.Get();
    if (WeaponButton* button = hud ? hud->GetWeaponButtonByPrefix(selectedPrefix) : nullptr)
        button->Setup(settings);
    return true;
}

} // namespace UI::MiniShop
