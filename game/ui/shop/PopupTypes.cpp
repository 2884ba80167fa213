/*
 * Ties the names of the popup and main menu components to their C++ classes in the type registry.
 * Each entry pairs one class with one string, and the registry is the only thing changed. A
 * component added to this group needs its header above and its own entry in the function.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/AudioMute.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/MenuLevelIndicator.h"
#include "game/ui/MuteControl.h"
#include "game/ui/PerkButtonController.h"
#include "game/ui/shop/MenuNotEnoughMoney.h"
#include "game/ui/shop/NewSkillPopupWindow.h"
#include "game/ui/shop/SpecialLevelOffer.h"
#include "game/ui/shop/SpecialPopupAdditionalAnimator.h"
#include "game/ui/shop/SuperDiscountWindow.h"
#include "game/ui/shop/ThirdWeaponPlacePopup.h"
#include "game/ui/shop/WindowDonate.h"
#include "game/ui/shop/WindowOnNotEnoughtMoney.h"

namespace UI {

// The rewarded popups before play and on demand, and the main menu's pieces.
void RegisterPopupTypes(Engine::TypeRegistry& types) {
    // The strings are written out by hand, so renaming a class does not rename its entry, and
    // changing a string makes a lookup by the old name miss.
    types.AddComponent<NewSkillPopupWindow>("NewSkillPopupWindow");
    types.AddComponent<WindowDonate>("WindowDonate");
    types.AddComponent<SuperDiscountWindow>("SuperDiscountWindow");
    types.AddComponent<SpecialLevelOffer>("SpecialLevelOffer");
    types.AddComponent<SpecialPopupAdditionalAnimator>("SpecialPopupAdditionalAnimator");
    types.AddComponent<ThirdWeaponPlacePopup>("ThirdWeaponPlacePopup");
    types.AddComponent<WindowOnNotEnoughtMoney>("WindowOnNotEnoughtMoney");
    types.AddComponent<MenuNotEnoughMoney>("MenuNotEnoughMoney");
    // The classes from here on live in the nested MainMenu namespace, but their registered names
    // leave it out.
    types.AddComponent<MainMenu::MainMenuWindow>("MainMenuWindow");
    types.AddComponent<MainMenu::MenuLevelIndicator>("MenuLevelIndicator");
    types.AddComponent<MainMenu::PerkButtonController>("PerkButtonController");
    types.AddComponent<MainMenu::MuteControl>("MuteControl");
    types.AddComponent<MainMenu::AudioMute>("AudioMute");
}

} // namespace UI
