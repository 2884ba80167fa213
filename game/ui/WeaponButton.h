#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"
#include "game/weapons/UpgradeData.h"
#include "game/weapons/WeaponSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace LevelsData {
class Money;
}
namespace Weapons {
class WeaponUpgradeController;
}

namespace UI {

class InteractableLayer;
class StarsFillControl;
class UIController;

// One weapon's button in the weapon bar. Setup derives its state from the stored progress:
// locked (unlock progress below 1: the lock shown, the unlock level in the label), after-locked
// (unlocked but held behind a rewarded ad while the remote flag GreedyMode is on: the lock and the
// rewarded unlock button shown), free (the upgrade button with the next price), max (the max-level
// marker instead of the upgrade button). Taps make it selected (waiting for a stand; one button at a
// time, the pager locked) and, once placed on a stand, equipped for the rest of the level.
//
// The upgrade button buys the next upgrade step with money ("money_BuyWeaponUpgrade"); with too
// little money it changes nothing and opens the level's not-enough-money window, if there is one
// (without one it only refuses). After all updates each enabled button refreshes which
// of its parts are usable (no allocation).
class WeaponButton : public Engine::Component {
public:
    static constexpr std::string_view UpgradeMoneySource = "money_BuyWeaponUpgrade";
    // The new-weapon badge's key is the prefix followed by this; stored with "clicked" once shown.
    static constexpr std::string_view NewBadgeKeySuffix = "-icon";
    static constexpr std::string_view RewardedUnlockPlace = "ad_rewarded_OpenWeaponRW";
    // The upgrade step (GlobalLevel) from which the button wears the epic art.
    static constexpr int EpicFromLevel = 4;
    static constexpr float SelectedScale = 1.1f;
    static constexpr float SelectSeconds = 0.15f;

    static std::string NewBadgeKey(std::string_view prefix) {
        return std::string(prefix) + std::string(NewBadgeKeySuffix);
    }

    // The HUD; set by Setup (from UIController::Instance) and by the HUD's start task.
    Engine::Handle<UIController> uiController;
    Engine::Handle<Engine::GameObject> LockObj;
    Engine::Handle<Engine::GameObject> EqupObj;
    Engine::Handle<Engine::Text> costLabel;
    Engine::Handle<Engine::Text> weaponNameLabel;
    // "LEVEL n" of a locked weapon; computed by Setup.
    std::string lockedLevelLabelText;
    // Overlay 0 covers the upgrade part, overlay 1 the main part.
    Engine::Handle<InteractableLayer> interactableLayer;
    Engine::Handle<Weapons::WeaponUpgradeController> weaponUpgradeController;
    Engine::Handle<Engine::Button> mainButton;
    Engine::Handle<Engine::Button> upgradeButton;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> frame;
    Engine::Handle<Engine::Image> lines;
    std::string epicBg;
    std::string epicFrame;
    std::string epicLines;
    // Price of the next upgrade, in money.
    int cost = 0;
    Engine::Handle<Engine::GameObject> newIcon;
    // The selection outline: an image on this object, pulsing for ever.
    Engine::Handle<Engine::GameObject> Outline;
    // The part that grows while selected.
    Engine::Handle<Engine::GameObject> rootButton;
    Engine::Handle<Engine::GameObject> upgradeButtonObj;
    Engine::Handle<Engine::GameObject> unlockButtonObj;
    Engine::Handle<Engine::GameObject> maxButtonObj;
    Engine::Handle<Engine::GameObject> freeButtonObj;
    // The upgrade animation: its object is active while it plays.
    Engine::Handle<Engine::GameObject> boostAnimation;
    Engine::Handle<StarsFillControl> starsFillControl;
    // The lower label; shows lockedLevelLabelText while locked.
    Engine::Handle<Engine::Text> label;
    // The wallet purchases are paid from; when null, the level loader's (tests set their own).
    LevelsData::Money* wallet = nullptr;

    const std::shared_ptr<Weapons::WeaponSettings>& WeaponSettings() const { return selectedSettings; }
    bool Locked() const { return _locked; }
    void SetLocked(bool value);
    bool Equipped() const { return _equipped; }
    void SetEquipped(bool value);
    bool Selected() const { return _selected; }
    void SetSelected(bool value);
    // The current money covers the next upgrade's price.
    bool EnoughMoneyForUpgrade() const;
    int StarsCount() const;
    bool AfterLocked() const;
    const Weapons::UpgradeData& LastUpgradeData() const { return _lastUpgradeData; }
    bool IsNewBadgeShown() const;

    void Setup(const std::shared_ptr<Weapons::WeaponSettings>& settings);
    void ReSetup();
    void UnlockNow() { ReSetup(); }
    void OnClick();
    void UpgradeWeapon();
    void UpgradeWeaponWithoutMoney();
    void UpgradeWeaponToMaxLevel();
    void UnlockAfterLocked();
    void FreeButtonClick() {}
    void RestoreButtons();
    void Hide();
    void Show();
    void ResetInteractableState();
    bool IsNameCorrect(std::string_view name) const;
    bool IsMaxLevel() const;
    std::string GetPrefix() const;
    std::string GetIcon() const { return _lastUpgradeData.Icon; }
    std::string GetOutlinedIcon() const { return _lastUpgradeData.OutlinedIcon; }
    Weapons::UpgradeData GetNextUpgrade() const;
    std::string GetUpgradeLevelSprite(int level) const;
    std::string GetMaxLevelSprite() const;
    int GetSumUpgradeCost() const;
    std::string GetNameInUI() const;
    Engine::RectOffset GetPadding() const;

    void LateUpdate() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<WeaponButton>& t);

private:
    LevelsData::Money* Wallet() const;
    // The item name of the weapon for analytics and the weapon controller (the prefix when the
    // controller's table has none).
    std::string ItemName() const;
    void PlaceOnStand(int column, int level);
    void BrowseAgain();
    void UpgradeWithoutPayment(const char* upgradeType);
    void TrackUpgrade(const char* upgradeType) const;
    void UpgradeAnimation(const Weapons::UpgradeData& data);
    void ApplyEpicArt();
    void RefillStars(bool reapply);
    void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) const;
    void SetLayer(int index, bool interactable);

    bool _locked = false;
    bool _equipped = false;
    bool _selected = false;
    Weapons::UpgradeData _lastUpgradeData;
    Engine::Tween outlinePulse;
    std::shared_ptr<Weapons::WeaponSettings> selectedSettings;
};

} // namespace UI
