/*
 * Trims the HUD once at start: the upgrades by level, then the weapon buttons by what is still
 * locked.
 */
#include "game/ui/widgets/ButtonHider.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/weapons/WeaponsProgression.h"

namespace UI {

void ButtonHider::Start() {
    UIController* hud = uiController.Get();
    if (!hud) hud = UIController::Instance.Get();
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    const int level = loader ? loader->Level() : 0;
    // A missing loader counts as level 0, so the upgrades are hidden then too.
    if (hud && (level == 0 || level == 2)) hud->HideUpgrades();
    if (ZorvikBridge::ZorvikBridge::ShowAllWeaponsFromBeginning()) {
        Ctx().Destroy(this);
        return;
    }
    const auto* progression = Weapons::WeaponsProgression::Instance.Get();
    // Only a progression that reports the second page unlocked skips the trimming; with no
    // progression it still happens.
    if (!hud || (progression && progression->SecondPageUnlocked())) return;
    for (const auto& h : hud->GetWeaponButtons())
        if (WeaponButton* b = h.Get(); b && b->Locked() && !b->AfterLocked())
            b->GetGameObject().SetActive(false);
}

} // namespace UI
