#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/LevelOpeningQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
template <typename T> class FieldTable;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace Engine
namespace Weapons {
class WeaponUpgradeController;
namespace WeaponsControl {
class WeaponController;
}
} // namespace Weapons

namespace UI {

namespace StartEndAnimator {
class StartEndAnimator;
}
namespace PregameManager {
class PregameWindow;
class PregameWindowManager;
} // namespace PregameManager
class UIPageSwiper;
class WeaponButton;
class WeaponSelectWindow;
class NewSkillPopupWindow;
class ThirdWeaponPlacePopup;
class SpecialLevelOffer;
class SuperDiscountWindow;
class WindowDonate;

// The level's interface controller, on the level canvas: it builds the weapon bar (one button per
// catalogue weapon, three to a page), queues the windows that open before play, keeps the progress
// bar and the money and weapons-left counters current, and reacts to the roster's start, win and
// loss (the level label flies off, victory particles, the defeat screen). Other interface parts use
// its small services: dimming backgrounds, restart, next level, button lookups by weapon name.
//
// Created with the level canvas (Awake sets Instance and builds the bar) → level opening task before
// its first frame (the pre-game windows follow one after another) → play from the roster's OnStart →
// exactly one of Victory or Lose. A new level scene makes a new controller.
class UIController : public Engine::Component {
public:
    static inline Engine::Handle<UIController> Instance;

    // Local height the weapon bar is pinned to once the upgrade buttons are hidden.
    static constexpr float HiddenUpgradesHeight = -40.0f;
    static constexpr float DimAlpha = 0.85f;

    Engine::Handle<Weapons::WeaponsControl::WeaponController> weaponController;
    Engine::Handle<Engine::Text> levelLabelOnStart;
    Engine::Handle<Engine::Text> weaponsText;
    Engine::Handle<Engine::ParticleSystem> victory;
    Engine::Handle<Engine::Image> barFill;
    Engine::Handle<Engine::Text> barText;
    Engine::Handle<Engine::Text> moneyText;
    // The victory flow's object: inactive until a victory activates it.
    Engine::Handle<Engine::GameObject> oldVictoryController;
    int startCount = 0;
    Engine::Handle<Engine::Image> continueButton;
    Engine::Handle<Engine::Image> restartButton;
    Engine::Handle<Engine::Image> lose;
    // The full-screen dimming background (of popups and the defeat screen).
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> skipButton;
    Engine::Handle<UIPageSwiper> pageSwiper;
    // The weapon bar, in the order of the weapon progression.
    std::vector<Engine::Handle<WeaponButton>> buttons;
    Engine::Handle<Engine::GameObject> scrollRoot;
    bool hideUpgrades = false;
    // The money counter; moved behind the defeat screen on a loss.
    Engine::Handle<Engine::Transform> moneyBar;
    Engine::Handle<WeaponSelectWindow> weaponSelectWindow;
    // The rendered loot chest that MoveChestTo moves.
    Engine::Handle<Engine::Transform> chestRenderer;
    // Raised by the mini shop when it closes.
    Engine::EventList<> OnSlotsBuy;
    Engine::Handle<PregameManager::PregameWindowManager> pregameWindowManager;
    std::shared_ptr<const Engine::ObjectTemplate> WeaponButtonTemplate;
    // The pages of the weapon bar; three buttons a page.
    std::vector<Engine::Handle<Engine::Transform>> scrollPages;
    // The second dimming background, of the victory screens.
    Engine::Handle<Engine::Image> overGameBG;
    // The rewarded popups before play; each tells whether it will be shown.
    Engine::Handle<NewSkillPopupWindow> newSkillPopupWindow;
    Engine::Handle<ThirdWeaponPlacePopup> thirdWeaponPlacePopup;
    Engine::Handle<SpecialLevelOffer> specialLevelOffer;
    Engine::Handle<SuperDiscountWindow> superDiscountWindow;
    Engine::Handle<WindowDonate> windowDonate;
    // The mute button's slide: away to its end point when play starts.
    Engine::Handle<StartEndAnimator::StartEndAnimator> muteButton;

    // Destroys the buttons of the last build and creates one per weapon of the progression's order,
    // filling the pages three at a time. Needs WeaponButtonTemplate and enough pages; a weapon for
    // which no page is left is reported and skipped.
    void RebuildWeaponButtons();
    const std::vector<Engine::Handle<WeaponButton>>& GetWeaponButtons() const { return buttons; }
    WeaponButton* GetWeaponButtonByPrefix(const std::string& prefix) const;
    Weapons::WeaponUpgradeController* GetWeaponUpgradeController(const std::string& prefix) const;
    // The last button in bar order that is locked and not after-locked, or nullptr.
    WeaponButton* GetLockedWeapon() const;
    void DisableUpgrades();
    void EnableUpgrades();
    void HideUpgrades();
    void DeSelectAll();
    void HideUnSelected();
    void ShowAll();
    void ScrollToButton(WeaponButton& button);
    void ResetScroll();
    void SetupWeapon(int index, int level, const std::string& prefix);
    // The level is left once: LoadNext, ResetScene, SkipLevel and ContinueWithAd each do nothing
    // after the first of them.
    void LoadNext(std::string ignored);
    // Restarts the level (the last special level on a bonus level); the restart button stops being
    // interactable first, so a second tap does nothing.
    void ResetScene();
    // The defeat screen's skip: the stored level goes up, then the next level loads after an
    // interstitial.
    void SkipLevel();
    // The defeat screen's continue: an interstitial, then the level is played again as restart does.
    void ContinueWithAd();
    void Victory();
    void Lose();
    void ShowAd();
    // A lock makes the background catch touches; alpha 0 → 0.85 in 0.25 s (always from 0).
    void FadeInBG(bool lock);
    void FadeOutBG();
    void FadeInOvergameBG(bool lock);
    void FadeOutOvergameBG();
    void MoveChestTo(Engine::Vector3 worldPosition);
    // Shrinks every direct child of this object with a non-zero scale to zero and returns their
    // scales, so the caller can restore them.
    std::unordered_map<Engine::Handle<Engine::Transform>, Engine::Vector3> HideAllUI();
    void ShowChest() {}
    void ShowCounter() {}
    void SkipClick() {}
    void SkipLevelEvent() {}

    // The conditions of the pre-game queue as this level has them.
    LevelOpeningConditions OpeningConditions() const;
    // The window standing in a slot of the queue; nullptr for windows this level does not have.
    PregameManager::PregameWindow* WindowFor(PregameSlot slot) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<UIController>& t);

private:
    void AddPopupConditions(LevelOpeningConditions& c) const;
    PregameManager::PregameWindow* PopupFor(PregameSlot slot) const;
    Engine::Task LevelOpening();
    void QueueWindows();
    void OnLevelStart();
    void Fade(Engine::Image* image, bool lock, float from, float to);

    // Claims the one way out of the level; false once taken.
    bool LeaveLevel();
    // The level (or the last special level) loads again, with the sound bank.
    void ReloadLevel();

    std::vector<Engine::Handle<Engine::GameObject>> _buttonParents;
    bool _levelLeft = false;
    // The last texts written by the every-frame refresh, compared before writing so an unchanged
    // counter costs no string work.
    int shownMoney = -1;
    int shownWeapons = -1;
    int shownKilled = -1;
    int shownTotal = -1;

    // A level that cannot start (WeaponController::WhyCannotStart, looked at twice a second before
    // the start) shows the defeat screen's skip button, so a player always sees a way on; it goes
    // away again if the level becomes startable (a weapon bought in the shop, say). Called from
    // LateUpdate.
    void OfferSkipWhileTheLevelCannotStart();
    bool _skipOfferedBeforeStart = false;
    std::int64_t _nextStartCheckFrame = 0;
};

} // namespace UI
