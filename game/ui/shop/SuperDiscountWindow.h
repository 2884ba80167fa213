#pragma once

#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Weapons {
class WeaponsProgression;
}

namespace UI {

class RewardedButton;
class WeaponButton;

// The super discount: for a watched ad it raises one weapon to its last upgrade. The weapon is the
// first unlocked one after the first whose discount is not spent ("discountWindow-" + the weapon's
// display name, the one name used for that key throughout), offered from the level after its unlock
// level while its bar button is below internal level 2 and not at its maximum; the knife never. With
// no such weapon, or no bar button for it, nothing is shown. Decided once, before the first frame or
// at the HUD's first question, so the bar's buttons exist by then. Winning the level with the discount
// pending spends it (not saved); an ad result, watched or not, spends it (saved); one result pays at
// most once.
class SuperDiscountWindow : public PregameManager::PregameWindow, public IPopupWindow {
public:
    static constexpr std::string_view KeyPrefix = "discountWindow-";
    static constexpr std::string_view LastWeaponKey = "discountWindow-ICE TOWER";
    static constexpr std::string_view Place = "ad_rewarded_discount";

    static std::string Key(std::string_view displayName) {
        return std::string(KeyPrefix) + std::string(displayName);
    }

    std::vector<Engine::Handle<WeaponButton>> buttons;
    Engine::Handle<WeaponButton> selectedButton;
    Engine::Handle<Engine::Text> priceLabel;
    Engine::Handle<Engine::Text> weaponName;
    Engine::Handle<Engine::Image> weaponIcon;
    std::vector<Engine::Handle<Engine::Image>> stars;
    Engine::Handle<Weapons::WeaponsProgression> progression;

    bool WillBeShown();
    const std::string& SelectedWeapon() const { return _selectedWeapon; }

    void Show() override;
    void Hide() override;
    void OnAdClick(bool isWatched);

    void Awake() override { NeedToDisableOnHide = true; }
    void Start() override { Decide(); }

    static void Fields(Engine::FieldTable<SuperDiscountWindow>& t);

private:
    void Decide();
    // The first bar button of the selected weapon below internal level 2, or nullptr.
    WeaponButton* PickButton();

    bool _decided = false;
    bool _willBeShown = false;
    bool _showing = false;
    bool _resultTaken = false;
    Engine::Handle<RewardedButton> rewardedButton;
    std::string _selectedWeapon;
    std::string _displayName;
};

} // namespace UI
