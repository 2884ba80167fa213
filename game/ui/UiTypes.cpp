#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/InteractableLayer.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/StarsFillControl.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/ui/WeaponUpgradeCard.h"
#include "game/ui/WeaponUpgradePanel.h"
#include "game/ui/WeaponUpgradePanelPreset.h"

namespace UI {

// The weapon bar, the pre-game window queue and the rewarded button. PregameWindow itself is only a
// base: content names the windows that derive from it.
void RegisterBarTypes(Engine::TypeRegistry& types) {
    types.AddComponent<WeaponButton>("WeaponButton");
    types.AddComponent<StarsFillControl>("StarsFillControl");
    types.AddComponent<InteractableLayer>("InteractableLayer");
    types.AddComponent<UIPageSwiper>("UIPageSwiper");
    types.AddComponent<WeaponSelectWindow>("WeaponSelectWindow");
    types.AddComponent<PregameManager::PregameWindowManager>("PregameWindowManager");
    types.AddComponent<RewardedButton>("RewardedButton");
    // The upgrade panel.
    types.AddComponent<WeaponUpgradePanel>("WeaponUpgradePanel");
    types.AddComponent<WeaponUpgradeCard>("WeaponUpgradeCard");
    types.AddDataAsset<WeaponUpgradePanelPreset>("WeaponUpgradePanelPreset");
}

} // namespace UI
