/*
 * Runs one weapon's button through setup, selection, placement and upgrades. Setup hands the
 * weapon's settings to the upgrade controller, reads the resulting progress back into
 * _lastUpgradeData and derives the art, labels and flags from it. A tap selects the button and
 * gives WeaponController a callback; when that fires, the weapon goes on a stand and the button
 * becomes equipped. Money and ad upgrades meet in UpgradeWithoutPayment, which replaces
 * _lastUpgradeData before the event and the animation read it. LateUpdate then works out the
 * upgrade button and both overlays again from the three flags and the money, so values set
 * elsewhere for those parts are short-lived.
 */
#include "game/ui/WeaponButton.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/InteractableLayer.h"
#include "game/ui/StarsFillControl.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/shop/WindowOnNotEnoughtMoney.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/haptics/Haptics.h"

#include <fmt/format.h>

namespace UI {

namespace Bridge = ZorvikBridge;
using Weapons::WeaponsControl::WeaponController;

namespace {
// The outline swings between its current scale and 1.025, 0.45 s each way, so a full pulse takes
// 0.9 s.
constexpr float OutlinePulseScale = 1.025f;
constexpr float OutlinePulseSeconds = 0.45f;
// Both delays count from the start of the upgrade animation, not from each other: the new price
// and icon appear at 0.6 s, halfway, and the button comes back at 1.2 s.
constexpr float UpgradeRevealSeconds = 0.6f;
constexpr float UpgradeEndSeconds = 1.2f;

// Stays silent when the loader or its audio controller is absent, so callers need no check of
// their own.
void Send(Engine::GameObject& sender, std::string_view event) {
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
        if (Audio::AudioController* audio = loader->AudioController()) audio->SendAudioEvent(event, &sender);
}

// Haptics are switched off at start-up, so these calls have no effect; they stay where play has them.
void Haptic(Engine::Context& ctx, Platform::HapticImpact impact) {
    if (auto* haptics = ctx.services.Find<Platform::Haptics>()) haptics->PlayImpact(impact);
}

// Counts from zero, so code that shows or reports a level adds 1. Without a loader the result is
// 0, the same as for the first level.
int LevelIndex() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Level() : 0;
}

// Null both when the HUD is gone and when it has no swiper, so each use tests the result first.
UIPageSwiper* Pager(const Engine::Handle<UIController>& hud) {
    UIController* c = hud.Get();
    return c ? c->pageSwiper.Get() : nullptr;
}
} // namespace

// The quoted names are separate from the C++ names, so renaming a member does not rename its
// binding. The values computed in code, such as cost and lockedLevelLabelText, are not bound here.
void WeaponButton::Fields(Engine::FieldTable<WeaponButton>& t) {
    t.Field("LockObj", &WeaponButton::LockObj)
        .Field("EqupObj", &WeaponButton::EqupObj)
        .Field("costLabel", &WeaponButton::costLabel)
        .Field("weaponNameLabel", &WeaponButton::weaponNameLabel)
        .Field("interactableLayer", &WeaponButton::interactableLayer)
        .Field("weaponUpgradeController", &WeaponButton::weaponUpgradeController)
        .Field("mainButton", &WeaponButton::mainButton)
        .Field("upgradeButton", &WeaponButton::upgradeButton)
        .Field("icon", &WeaponButton::icon)
        .Field("bg", &WeaponButton::bg)
        .Field("frame", &WeaponButton::frame)
        .Field("lines", &WeaponButton::lines)
        .Field("epicBg", &WeaponButton::epicBg)
        .Field("epicFrame", &WeaponButton::epicFrame)
        .Field("epicLines", &WeaponButton::epicLines)
        .Field("newIcon", &WeaponButton::newIcon)
        .Field("Outline", &WeaponButton::Outline)
        .Field("rootButton", &WeaponButton::rootButton)
        .Field("upgradeButtonObj", &WeaponButton::upgradeButtonObj)
        .Field("unlockButtonObj", &WeaponButton::unlockButtonObj)
        .Field("maxButtonObj", &WeaponButton::maxButtonObj)
        .Field("freeButtonObj", &WeaponButton::freeButtonObj)
        .Field("boostAnimation", &WeaponButton::boostAnimation)
        .Field("starsFillControl", &WeaponButton::starsFillControl)
        .Field("label", &WeaponButton::label)
        .Method("OnClick", &WeaponButton::OnClick)
        .Method("UpgradeWeapon", &WeaponButton::UpgradeWeapon)
        .Method("UpgradeWeaponWithoutMoney", &WeaponButton::UpgradeWeaponWithoutMoney)
        .Method("UpgradeWeaponToMaxLevel", &WeaponButton::UpgradeWeaponToMaxLevel)
        .Method("UnlockAfterLocked", &WeaponButton::UnlockAfterLocked)
        .Method("FreeButtonClick", &WeaponButton::FreeButtonClick)
        .Method("RestoreButtons", &WeaponButton::RestoreButtons)
        .Method("ReSetup", &WeaponButton::ReSetup)
        .Method("UnlockNow", &WeaponButton::UnlockNow);
}

// --- state -------------------------------------------------------------------------------------

void WeaponButton::SetLocked(bool value) {
    // The flag is stored first, then pushed to the parts. mainButton follows the latest call of
    // SetLocked or SetEquipped, because LateUpdate does not recompute it as it does the upgrade
    // button and the overlays.
    _locked = value;
    if (InteractableLayer* layer = interactableLayer.Get()) layer->SetInteractable(!value);
    if (Engine::Button* b = mainButton.Get()) b->interactable = !value;
    if (Engine::Button* b = upgradeButton.Get()) b->interactable = !value;
    SetActive(LockObj, value);
}

void WeaponButton::SetEquipped(bool value) {
    // Pushes the same parts as SetLocked, but with its own marker object. Nothing in this class
    // clears the flag again, so a placed weapon stays equipped unless other code calls this with
    // false.
    _equipped = value;
    if (InteractableLayer* layer = interactableLayer.Get()) layer->SetInteractable(!value);
    if (Engine::Button* b = mainButton.Get()) b->interactable = !value;
    if (Engine::Button* b = upgradeButton.Get()) b->interactable = !value;
    SetActive(EqupObj, value);
}

void WeaponButton::SetSelected(bool value) {
    _selected = value;
    // A locked or equipped button gets no tutorial click, haptic or scaling. This makes order
    // matter when a weapon is placed: deselect first, then equip, or the scale-down is skipped and
    // the root stays at 1.1.
    const bool effects = !_locked && !_equipped;
    if (value && effects) {
        if (Tutorials::TutorialController* tutorial = Tutorials::TutorialController::Tutorial.Get())
            tutorial->Click();
        Haptic(Ctx(), Platform::HapticImpact::Light);
    }
    if (Engine::GameObject* root = rootButton.Get(); root && effects)
        Engine::DOScale(root->GetTransform(), value ? SelectedScale : 1.0f, SelectSeconds).SetUpdate(true);
    // The outline fades whatever the lock and equipped flags say, so a deselect clears it in every
    // state.
    if (Engine::GameObject* outline = Outline.Get())
        if (auto* image = outline->GetComponent<Engine::Image>())
            Base::Helpers::DOFadeAlpha(*image, value ? 1.0f : 0.0f, SelectSeconds).SetUpdate(true);
    if (WeaponController* wc = WeaponController::Instance.Get()) wc->SetPreviewState(value);
}

bool WeaponButton::EnoughMoneyForUpgrade() const {
    // With the not-enough-money window in the level, a short purchase opens it instead.
    if (WindowOnNotEnoughtMoney::Instance) return true;
    // The exact price is enough: 100 money covers a price of 100. With no wallet to ask, the
    // answer is false.
    LevelsData::Money* money = Wallet();
    return money && money->MoneyAmount() >= _lastUpgradeData.Price;
}

int WeaponButton::StarsCount() const {
    StarsFillControl* stars = starsFillControl.Get();
    return stars ? stars->Count() : 0;
}

bool WeaponButton::AfterLocked() const {
    Weapons::WeaponUpgradeController* upgrades = weaponUpgradeController.Get();
    return upgrades && upgrades->IsAfterLocked();
}

bool WeaponButton::IsNewBadgeShown() const {
    Engine::GameObject* badge = newIcon.Get();
    return badge && badge->ActiveSelf();
}

LevelsData::Money* WeaponButton::Wallet() const {
    // A wallet set on the button wins over the loader's, for both the price check and the payment.
    if (wallet) return wallet;
    // The loader is published only once it has created the currencies.
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->MoneyIfCreated() : nullptr;
}

// --- setup -------------------------------------------------------------------------------------

void WeaponButton::Setup(const std::shared_ptr<Weapons::WeaponSettings>& settings) {
    Engine::Context& ctx = Ctx();
    Weapons::WeaponUpgradeController* upgrades = weaponUpgradeController.Get();
    // Leaves before anything is changed, so a button that was set up earlier keeps its previous
    // state.
    if (!settings || !upgrades) {
        ctx.log.Error("WeaponButton {0}: Setup needs {1}", GetGameObject().Name(),
                      settings ? "a weaponUpgradeController" : "weapon settings");
        return;
    }
    // 1.
    selectedSettings = settings;
    // Without a HUD instance the handle from an earlier assignment is kept rather than cleared.
    if (UIController* hud = UIController::Instance.Get()) uiController = hud;
    // The controller has to hold these values before its own Setup runs, and the lock and upgrade
    // queries further down come after that call.
    upgrades->baseUpgradePrice = settings->baseUpgradePrice;
    upgrades->upgradeGainKoef = settings->upgradeGainKoef;
    upgrades->upgradeIcons = settings->weaponIcons;
    upgrades->prefix = settings->prefix;
    upgrades->Setup();
    // 2. and 3.
    StarsFillControl* stars = starsFillControl.Get();
    if (stars) stars->Configure(settings->starsCount);
    // The locked icon is the starting point; step 9 replaces it for a weapon that is free or
    // after-locked.
    if (Engine::Image* i = icon.Get()) i->sprite = settings->lockedIcon;
    if (Engine::Text* name = weaponNameLabel.Get()) name->text = settings->nameInUI;
    // 4.
    SetLocked(upgrades->IsLocked());
    // An after-locked weapon is not locked for the controller, so the lock is put back here by
    // hand and the rewarded unlock button takes the upgrade button's place. _locked is then true
    // while IsAfterLocked is true too, a pair step 9 relies on.
    if (!_locked && Bridge::ZorvikBridge::GreedyMode() && upgrades->IsAfterLocked()) {
        SetLocked(true);
        SetActive(unlockButtonObj, true);
        SetActive(upgradeButtonObj, false);
    }
    // 5.
    int unlockLevel = LevelIndex() + 1;
    if (Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get())
        unlockLevel = progression->GetWeaponLevelUnlocking(settings->prefix);
    // unlockLevel counts from zero and the label from one: a stored 7 reads "LEVEL 8". Without a
    // progression, a loader at index 4 gives 5 and the label "LEVEL 6", the level after the
    // current one.
    lockedLevelLabelText = fmt::format("LEVEL {0}", unlockLevel + 1);
    if (Engine::Button* b = upgradeButton.Get()) b->interactable = !_locked;
    // 6. and 7.
    _lastUpgradeData = upgrades->GetUpgrade(false);
    // The pulse loops without end, so a repeated Setup would otherwise leave two tweens driving
    // the same transform.
    outlinePulse.Kill();
    if (Engine::GameObject* outline = Outline.Get()) {
        outlinePulse = Engine::DOScale(outline->GetTransform(), OutlinePulseScale, OutlinePulseSeconds)
                           .SetLoops(-1, Engine::LoopType::Yoyo)
                           .SetUpdate(true);
    }
    // 8.
    if (stars) stars->Process();
    // Runs after Configure and Process, and needs the upgrade data fetched above.
    RefillStars(true);
    // 9.
    const bool afterLocked = upgrades->IsAfterLocked();
    // An after-locked weapon shows its upgrade icon even under the lock. Only a weapon that is
    // locked and not after-locked keeps the locked icon and gets the "LEVEL n" label.
    if (!_locked || afterLocked) {
        if (Engine::Image* i = icon.Get()) i->sprite = _lastUpgradeData.Icon;
    }
    if (_locked && !afterLocked) {
        if (Engine::Text* l = label.Get()) l->text = lockedLevelLabelText;
    }
    // 10. and 11.
    cost = _lastUpgradeData.Price;
    if (Engine::Text* c = costLabel.Get()) c->text = fmt::format("{0}", cost);
    if (_lastUpgradeData.GlobalLevel >= EpicFromLevel) ApplyEpicArt();
    // At the maximum there is no next step to sell, so the marker replaces the upgrade button.
    if (_lastUpgradeData.MaxLevel) {
        SetActive(upgradeButtonObj, false);
        SetActive(maxButtonObj, true);
    }
    // 12. is the end of the upgrade animation (UpgradeAnimation). 13.
    const bool enough = EnoughMoneyForUpgrade();
    if (Engine::Button* b = upgradeButton.Get()) b->interactable = enough;
    SetLayer(0, enough);
    // 14.
    const std::string& prefix = settings->prefix;
    // The badge appears once per prefix. A locked weapon does not store the key, so its badge is
    // kept for the first Setup that finds it unlocked.
    const bool badge = !_locked && prefix != Weapons::WeaponsProgression::Hammer &&
                       prefix != Weapons::WeaponsProgression::StartingWeapon &&
                       !ctx.store->HasKey(NewBadgeKey(prefix));
    SetActive(newIcon, badge);
    if (badge) {
        // Stored when the badge is shown, not when it is tapped, so the next Setup already hides
        // it.
        ctx.store->SetString(NewBadgeKey(prefix), "clicked");
        ctx.store->Save();
    }
}

void WeaponButton::ReSetup() {
    // Does nothing until a first Setup has succeeded, as there are no settings to repeat.
    if (selectedSettings) Setup(selectedSettings);
}

// Below the maximum the count is one less than GlobalLevel: level 1 fills none and level 4 fills
// three. At the maximum the count is fixed at 6, whatever GlobalLevel holds.
void WeaponButton::RefillStars(bool reapply) {
    if (StarsFillControl* stars = starsFillControl.Get())
        stars->Refill(_lastUpgradeData.MaxLevel ? 6 : _lastUpgradeData.GlobalLevel - 1, reapply);
}

// Works one way: nothing in this class puts the plain art back.
void WeaponButton::ApplyEpicArt() {
    if (Engine::Image* i = bg.Get()) i->sprite = epicBg;
    if (Engine::Image* i = frame.Get()) i->sprite = epicFrame;
    if (Engine::Image* i = lines.Get()) i->sprite = epicLines;
}

// --- taps --------------------------------------------------------------------------------------

void WeaponButton::OnClick() {
    Send(GetGameObject(), "Button");
    SetActive(newIcon, false);
    WeaponController* wc = WeaponController::Instance.Get();
    // While a weapon is being set up, a tap only plays the sound and hides the badge.
    if (wc && wc->SomeWeaponIsSetuping) return;
    UIController* hud = uiController.Get();
    // A second tap on the selected button cancels the choice: the controller's callback is cleared
    // and the HUD shown again.
    if (_selected) {
        SetSelected(false);
        // Goes back to permaLocked rather than to false, so a pager that is meant to stay locked
        // is not freed by a cancelled selection.
        if (UIPageSwiper* pager = Pager(uiController)) pager->SetLocked(pager->permaLocked);
        if (wc) wc->OnSelect(nullptr, -1, "");
        if (hud) {
            hud->ShowAll();
            hud->EnableUpgrades();
        }
        return;
    }
    // The order is deselect all, mark this button, hide the unselected ones. Marking earlier would
    // expose this button to the deselect, and HideUnSelected is called once _selected is true.
    if (hud) {
        hud->DeSelectAll();
        hud->DisableUpgrades();
    }
    SetSelected(true);
    // Overlay 1 stays usable so that a second tap can cancel, while upgrading is off during the
    // choice. LateUpdate arrives at the same pair for a free, selected button.
    SetLayer(1, true);
    SetLayer(0, false);
    if (hud) hud->HideUnSelected();
    if (UIPageSwiper* pager = Pager(uiController)) pager->SetLocked(true);
    if (wc) {
        // The controller may call back much later, so the lambda holds a handle and does nothing
        // if the button has been destroyed by then.
        Engine::Handle<WeaponButton> self(this);
        const int level = weaponUpgradeController ? weaponUpgradeController->GetInternalLevel() : 0;
        wc->OnSelect(
            [self](int column, int placedLevel) {
                if (WeaponButton* b = self.Get()) b->PlaceOnStand(column, placedLevel);
            },
            level, ItemName());
    }
}

void WeaponButton::PlaceOnStand(int column, int level) {
    UIController* hud = uiController.Get();
    if (hud) hud->SetupWeapon(column, level, GetPrefix());
    // Deselecting has to come before equipping: SetSelected scales the root back to 1.0 only while
    // _equipped is still false.
    SetSelected(false);
    SetEquipped(true);
    BrowseAgain();
}

void WeaponButton::BrowseAgain() {
    if (UIPageSwiper* pager = Pager(uiController)) pager->SetLocked(pager->permaLocked);
    // The null callback, with -1 and an empty name, is the same call OnClick makes to cancel, so
    // the controller no longer holds this button's callback.
    if (WeaponController* wc = WeaponController::Instance.Get()) wc->OnSelect(nullptr, -1, "");
    if (UIController* hud = uiController.Get()) {
        hud->DeSelectAll();
        hud->ShowAll();
        hud->EnableUpgrades();
    }
}

std::string WeaponButton::ItemName() const {
    const std::string prefix = GetPrefix();
    if (WeaponController* wc = WeaponController::Instance.Get())
        if (auto it = wc->PrefixToNameDictionary.find(prefix); it != wc->PrefixToNameDictionary.end())
            return it->second;
    return prefix;
}

// --- upgrades ----------------------------------------------------------------------------------

void WeaponButton::UpgradeWeapon() {
    // Checked before paying, so no money is taken for a weapon already at its maximum.
    if (!weaponUpgradeController || IsMaxLevel()) return;
    LevelsData::Money* money = Wallet();
    // One call both tests the balance and takes the money, so there is no separate check here. The
    // amount is cost, the price on the label.
    if (!money || !money->SpentMoney(cost, std::string(UpgradeMoneySource))) {
        // The money is not touched; the window may upgrade after a watched ad.
        if (WindowOnNotEnoughtMoney* window = WindowOnNotEnoughtMoney::Instance.Get()) window->Show(*this);
        return;
    }
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayPattern(Platform::HapticPattern::Success);
    UpgradeWithoutPayment("money");
}

void WeaponButton::UpgradeWeaponWithoutMoney() {
    if (!weaponUpgradeController) return;
    UpgradeWithoutPayment("ad");
}

// Needs a non-null controller, which both callers check. The result is stored first because
// TrackUpgrade reads _lastUpgradeData and so reports the state after the upgrade.
void WeaponButton::UpgradeWithoutPayment(const char* upgradeType) {
    _lastUpgradeData = weaponUpgradeController->GetUpgrade(true);
    TrackUpgrade(upgradeType);
    UpgradeAnimation(_lastUpgradeData);
}

void WeaponButton::UpgradeWeaponToMaxLevel() {
    // Takes the controller's latest upgrade and plays the same animation, but sends no analytics
    // event and takes no money.
    if (!weaponUpgradeController) return;
    _lastUpgradeData = weaponUpgradeController->GetLatestUpgrade();
    UpgradeAnimation(_lastUpgradeData);
}

void WeaponButton::TrackUpgrade(const char* upgradeType) const {
    // One-based for reports: index 4 is sent as level 5, and the id becomes the scene name
    // followed by "(5)".
    const int level = LevelIndex() + 1;
    nlohmann::ordered_json data;
    data["id"] = fmt::format("{0} ({1})", Bridge::ZorvikBridge::ActiveSceneName(), level);
    data["level"] = level;
    data["weapon"] = ItemName();
    data["levelWeapon"] = _lastUpgradeData.GlobalLevel;
    data["upgradeType"] = upgradeType;
    Bridge::ZorvikBridge::TrackCustomEvent("upgradeWeapons", data);
}

void WeaponButton::UpgradeAnimation(const Weapons::UpgradeData& data) {
    Send(GetGameObject(), "Weapons_upgrade");
    // Kept off until the end callback. cost still holds the old price until the reveal at 0.6 s,
    // so a purchase before then would be charged the previous amount.
    if (Engine::Button* b = upgradeButton.Get()) b->SetEnabled(false);
    SetActive(boostAnimation, true);
    Engine::Handle<WeaponButton> self(this);
    Engine::TweenManager& tweens = Ctx().tweens;
    // data is captured by copy. The argument refers to _lastUpgradeData, which another Setup or
    // upgrade could replace before the delay is over.
    tweens
        .DelayedCall(UpgradeRevealSeconds,
                     [self, data] {
                         WeaponButton* b = self.Get();
                         if (!b) return;
                         b->cost = data.Price;
                         if (Engine::Text* c = b->costLabel.Get()) c->text = fmt::format("{0}", data.Price);
                         if (Engine::Image* i = b->icon.Get()) i->sprite = data.Icon;
                         if (data.MaxLevel) {
                             b->SetActive(b->upgradeButtonObj, false);
                             b->SetActive(b->maxButtonObj, true);
                         }
                         if (data.GlobalLevel >= EpicFromLevel) b->ApplyEpicArt();
                     })
        .SetTarget(this);
    tweens
        .DelayedCall(UpgradeEndSeconds,
                     [self] {
                         WeaponButton* b = self.Get();
                         if (!b) return;
                         // Reverses the SetEnabled(false) from the start. interactable is only a
                         // first value, which the next LateUpdate works out again from the flags
                         // and the money.
                         if (Engine::Button* u = b->upgradeButton.Get()) {
                             u->SetEnabled(true);
                             // The animation has stopped: the upgrade button may be used again.
                             u->interactable = true;
                         }
                         b->SetActive(b->boostAnimation, false);
                     })
        .SetTarget(this);
    // Runs at once, not at the reveal, so the stars start to change before the icon and price do.
    // Passing false tells this refill apart from the one in Setup.
    RefillStars(false);
}

void WeaponButton::UnlockAfterLocked() {
    Engine::Handle<WeaponButton> self(this);
    // The answer arrives through a callback, so the button may be gone by then. An ad that was not
    // watched to the end changes nothing.
    Bridge::ZorvikBridge::ShowRewarded(RewardedUnlockPlace, [self](bool watched) {
        WeaponButton* b = self.Get();
        if (!b || !watched) return;
        // Clears the after-lock mark for this prefix, so a later Setup has the stored progress to
        // work from.
        if (Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get())
            progression->SetWeaponAfterLock(b->GetPrefix(), false);
        // Locked stays until the button is set up again.
        b->SetActive(b->unlockButtonObj, false);
        b->SetActive(b->upgradeButtonObj, true);
    });
}

void WeaponButton::RestoreButtons() {
    // Swaps the two objects only; _locked and the lock marker stay as they were.
    SetActive(upgradeButtonObj, true);
    SetActive(unlockButtonObj, false);
}

// --- dimming -----------------------------------------------------------------------------------

void WeaponButton::Hide() {
    // While this component is enabled, LateUpdate sets both overlays again, so their dimming lasts
    // only when it is disabled.
    if (InteractableLayer* layer = interactableLayer.Get()) layer->SetInteractable(false);
    SetLayer(0, false);
    SetLayer(1, false);
}

void WeaponButton::Show() {
    // Brings back the main part alone; the upgrade part depends on money and is left to
    // LateUpdate.
    if (!_locked && !_equipped) SetLayer(1, true);
}

void WeaponButton::ResetInteractableState() {
    if (InteractableLayer* layer = interactableLayer.Get()) layer->ResetStates();
}

void WeaponButton::LateUpdate() {
    // A free, unselected button with 100 money and a price of 100 has both parts usable. Selecting
    // it turns off the upgrade part only, and locking or equipping it turns off both. When the
    // level has a not-enough-money window, the money test passes even at 0, so that the tap can
    // open it.
    const bool free = !_locked && !_equipped;
    const bool canUpgrade = free && !_selected && EnoughMoneyForUpgrade();
    if (Engine::Button* b = upgradeButton.Get()) b->interactable = canUpgrade;
    SetLayer(0, canUpgrade);
    SetLayer(1, free);
}

void WeaponButton::OnDestroy() {
    // The endless pulse would otherwise go on driving the outline's transform after the button is
    // gone.
    outlinePulse.Kill();
}

// --- lookups -----------------------------------------------------------------------------------

bool WeaponButton::IsNameCorrect(std::string_view name) const {
    return weaponUpgradeController && weaponUpgradeController->prefix == name;
}

bool WeaponButton::IsMaxLevel() const {
    return weaponUpgradeController && weaponUpgradeController->IsMaxLevel();
}

std::string WeaponButton::GetPrefix() const {
    // The settings come first; the controller's prefix serves a button that has not been set up
    // yet.
    if (selectedSettings) return selectedSettings->prefix;
    return weaponUpgradeController ? weaponUpgradeController->prefix : std::string();
}

Weapons::UpgradeData WeaponButton::GetNextUpgrade() const {
    // Asks the controller afresh and leaves _lastUpgradeData alone. Without a controller the
    // result is a default-constructed value.
    return weaponUpgradeController ? weaponUpgradeController->GetUpgrade(false) : Weapons::UpgradeData{};
}

std::string WeaponButton::GetUpgradeLevelSprite(int level) const {
    return weaponUpgradeController ? weaponUpgradeController->GetUpgradeLevelSprite(level) : std::string();
}

std::string WeaponButton::GetMaxLevelSprite() const {
    return weaponUpgradeController ? weaponUpgradeController->GetMaxLevelSprite() : std::string();
}

int WeaponButton::GetSumUpgradeCost() const {
    return weaponUpgradeController ? weaponUpgradeController->GetSumCost(5) : 0;
}

std::string WeaponButton::GetNameInUI() const {
    Engine::Text* l = label.Get();
    return l ? l->text : std::string();
}

Engine::RectOffset WeaponButton::GetPadding() const {
    StarsFillControl* stars = starsFillControl.Get();
    return stars ? stars->GetPadding() : Engine::RectOffset{};
}

// --- helpers -----------------------------------------------------------------------------------

void WeaponButton::SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) const {
    // Content may leave a part unbound; an empty handle is skipped.
    if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}

void WeaponButton::SetLayer(int index, bool interactable) {
    // The layer takes the flag first and the index second, the reverse of this helper's own
    // parameters.
    if (InteractableLayer* layer = interactableLayer.Get())
        layer->SetInteractableForIndex(interactable, index);
}

} // namespace UI
