/*
 * Picks a weapon for a free upgrade and later carries that upgrade out. Prepare draws one
 * candidate and records its prefix, icon and epic flag; ProcessBuy looks the button up again by
 * that prefix, so Prepare has to succeed first.
 */
#include "game/ui/shop/UpgradeWeaponOffer.h"

#include "game/common/Helpers.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

#include <vector>

namespace UI::MiniShop {

bool UpgradeWeaponOffer::Prepare(Engine::Context& ctx) {
    UIController* hud = UIController::Instance.Get();
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!hud || !progression) return false;
    std::vector<WeaponButton*> candidates;
    for (const auto& weapon : progression->GetAllUnlockedWeapons()) {
        // A weapon with no button on the bar, or a button with no upgrade controller, ends as null
        // and is skipped.
        WeaponButton* button = weapon ? hud->GetWeaponButtonByPrefix(weapon->prefix) : nullptr;
        Weapons::WeaponUpgradeController* upgrades = button ? button->weaponUpgradeController.Get() : nullptr;
        if (upgrades && !upgrades->IsMaxLevel()) candidates.push_back(button);
    }
    if (candidates.empty()) return false;
    WeaponButton* chosen = Base::Helpers::Random(ctx, candidates);
    Weapons::WeaponUpgradeController& upgrades = *chosen->weaponUpgradeController;
    selectedPrefix = upgrades.prefix;
    Icon = upgrades.GetUpgradeLevelSprite(upgrades.GetInternalLevel() + 1);
    // A next GlobalLevel of 2 is still regular, 3 is epic.
    isEpicLevel = chosen->GetNextUpgrade().GlobalLevel > 2;
    return true;
}

bool UpgradeWeaponOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    (void)ctx;
    (void)path;
    UIController* hud = UIController::Instance.Get();
    WeaponButton* button = hud ? hud->GetWeaponButtonByPrefix(selectedPrefix) : nullptr;
    // The weapon may have reached its top level since Prepare, so that is checked again.
    if (!button || !button->weaponUpgradeController || button->IsMaxLevel()) return false;
    button->UpgradeWeaponWithoutMoney();
    return true;
}

} // namespace UI::MiniShop
