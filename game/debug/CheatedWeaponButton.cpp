/*
 * Ties one row of the weapon list to a weapon, known by its prefix. Unlocking and locking go to
 * the weapons progression by prefix, while level changes go to the upgrade controller that Setup
 * looks up through the HUD.
 */
#include "game/debug/CheatedWeaponButton.h"

#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

namespace Base::CheatPanel {

void CheatedWeaponButton::Fields(Engine::FieldTable<CheatedWeaponButton>& t) {
    t.Field("weaponName", &CheatedWeaponButton::weaponName)
        .Field("weaponLevel", &CheatedWeaponButton::weaponLevel)
        .Method("UnlockWeapon", &CheatedWeaponButton::UnlockWeapon)
        .Method("LockWeapon", &CheatedWeaponButton::LockWeapon)
        .Method("IncreaseWeaponLevel", &CheatedWeaponButton::IncreaseWeaponLevel)
        .Method("DecreaseWeaponLevel", &CheatedWeaponButton::DecreaseWeaponLevel);
}

void CheatedWeaponButton::Setup(const std::string& name, const std::string& prefix) {
    if (Engine::Text* label = weaponName.Get()) label->text = name;
    _prefix = prefix;
    UI::UIController* hud = UI::UIController::Instance.Get();
    // With no HUD or no controller for this prefix the handle stays empty and the level label
    // keeps its template text; unlocking and locking still work, as they need only the prefix.
    _upgradeController = hud ? hud->GetWeaponUpgradeController(prefix) : nullptr;
    if (Weapons::WeaponUpgradeController* c = _upgradeController.Get()) ShowLevel(c->GetInternalLevel());
}

void CheatedWeaponButton::ShowLevel(int level) {
    if (Engine::Text* label = weaponLevel.Get()) label->text = "Level " + std::to_string(level);
}

void CheatedWeaponButton::UnlockWeapon() {
    if (auto* progression = Weapons::WeaponsProgression::Instance.Get()) progression->UnlockWeapon(_prefix);
}

void CheatedWeaponButton::LockWeapon() {
    if (auto* progression = Weapons::WeaponsProgression::Instance.Get()) progression->LockWeapon(_prefix);
}

void CheatedWeaponButton::IncreaseWeaponLevel() {
    // The label shows the level the controller returns, not one counted here, so the two agree
    // even if the controller refuses a step.
    if (Weapons::WeaponUpgradeController* c = _upgradeController.Get()) ShowLevel(c->IncreaseInternalLevel());
}

void CheatedWeaponButton::DecreaseWeaponLevel() {
    if (Weapons::WeaponUpgradeController* c = _upgradeController.Get()) ShowLevel(c->DecreaseInternalLevel());
}

} // namespace Base::CheatPanel
