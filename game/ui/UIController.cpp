/*
 * Runs the level's HUD: the weapon bar, the windows before play, the counters and the victory and
 * defeat screens. Awake builds the weapon buttons; Start launches LevelOpening, which hooks the
 * roster's events, queues the planned windows and sets the queue going. After that the roster's
 * start, win and lose events lead the flow, while LateUpdate refreshes the labels and the progress
 * bar. LoadNext, SkipLevel, ContinueWithAd and ResetScene share one latch, so a level is left
 * once. Delayed calls hold handles and look the HUD up again when they run, as it may be gone by
 * then.
 */
#include "game/ui/UIController.h"

#include "engine/Context.h"
#include "engine/content/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterSpawner.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/ui/shop/MiniShop.h"
#include "game/ui/shop/NewSkillPopupWindow.h"
#include "game/ui/shop/SpecialLevelOffer.h"
#include "game/ui/shop/SuperDiscountWindow.h"
#include "game/ui/shop/ThirdWeaponPlacePopup.h"
#include "game/ui/shop/WindowDonate.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/ui/victory/VictoryController.h"
#include "game/ui/victory/VictoryUIController.h"
#include "game/ui/widgets/BossWavePanel.h"
#include "game/ui/widgets/SpecialWavePanel.h"
#include "game/ui/widgets/StartEndAnimator.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/haptics/Haptics.h"

#include <charconv>
#include <string_view>

namespace UI {

namespace {

using Base::CheatPanel::CheatPanelSettings;
using CharactersLogic::CharactersBase;
using LevelsData::LevelLoader;
using PregameManager::PregameWindow;
using Weapons::WeaponsControl::WeaponController;
using Bridge = ZorvikBridge::ZorvikBridge;

// Seconds of the level-opening task and of the defeat screen.
constexpr float QueueStartDelay = 0.25f;
// Counted from the end of QueueStartDelay, so the pulse begins 0.25 + 1 = 1.25 s into the opening
// task.
constexpr float WeaponsTextPulseDelay = 1.0f;
constexpr float FadeSeconds = 0.25f;
constexpr float LoseFadeSeconds = 0.5f;
constexpr float PopSeconds = 0.25f;
// The time between switching the victory object on and calling Victory on its component.
constexpr float VictoryFlowDelay = 1.0f;
constexpr float LoseScreenOffRestartDelay = 3.0f;
// The key that tells the next level the last one was lost.
constexpr std::string_view LastLevelLostKey = "last level was loosed?";
// Only the presence of this key counts when the opening is planned; its value is not read.
constexpr std::string_view SwipeHintKey = "tutorialSwipe";

// Writes a number as decimal text without allocating (the label's buffer is reused; numbers fit the
// small-string buffer).
void WriteNumber(Engine::Text& label, int value) {
    // The longest 32-bit number, -2147483648, takes 11 characters, so the conversion cannot run
    // out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label.text.assign(digits, end);
}

void WriteFraction(Engine::Text& label, int done, int total) {
    // The first number may use 15 of the 32 characters, which leaves 17 for the slash and the
    // total. 3 of 40 becomes "3/40".
    char digits[32];
    char* p = std::to_chars(digits, digits + 15, done).ptr;
    *p++ = '/';
    p = std::to_chars(p, digits + sizeof digits, total).ptr;
    label.text.assign(digits, p);
}

// Haptics are switched off at start-up, so this has no effect; it stays where play has it.
void LightHaptic(Engine::Context& ctx) {
    if (auto* haptics = ctx.services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
}

void SetLocalY(Engine::Transform& t, float y) {
    Engine::Vector3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}

} // namespace

// The texts are keys of their own and need not match the members: "PregameWindowManager" binds
// pregameWindowManager. Renaming a member leaves its key unchanged.
void UIController::Fields(Engine::FieldTable<UIController>& t) {
    t.Field("weaponController", &UIController::weaponController)
        .Field("levelLabelOnStart", &UIController::levelLabelOnStart)
        .Field("weaponsText", &UIController::weaponsText)
        .Field("victory", &UIController::victory)
        .Field("barFill", &UIController::barFill)
        .Field("barText", &UIController::barText)
        .Field("moneyText", &UIController::moneyText)
        .Field("oldVictoryController", &UIController::oldVictoryController)
        .Field("continueButton", &UIController::continueButton)
        .Field("restartButton", &UIController::restartButton)
        .Field("lose", &UIController::lose)
        .Field("bg", &UIController::bg)
        .Field("skipButton", &UIController::skipButton)
        .Field("pageSwiper", &UIController::pageSwiper)
        .Field("scrollRoot", &UIController::scrollRoot)
        .Field("moneyBar", &UIController::moneyBar)
        .Field("weaponSelectWindow", &UIController::weaponSelectWindow)
        .Field("chestRenderer", &UIController::chestRenderer)
        .Field("OnSlotsBuy", &UIController::OnSlotsBuy)
        .Field("PregameWindowManager", &UIController::pregameWindowManager)
        .Field("WeaponButtonTemplate", &UIController::WeaponButtonTemplate)
        .Field("scrollPages", &UIController::scrollPages)
        .Field("overGameBG", &UIController::overGameBG)
        .Field("newSkillPopupWindow", &UIController::newSkillPopupWindow)
        .Field("thirdWeaponPlacePopup", &UIController::thirdWeaponPlacePopup)
        .Field("specialLevelOffer", &UIController::specialLevelOffer)
        .Field("superDiscountWindow", &UIController::superDiscountWindow)
        .Field("windowDonate", &UIController::windowDonate)
        .Field("muteButton", &UIController::muteButton)
        .Method("LoadNext", &UIController::LoadNext)
        .Method("ResetScene", &UIController::ResetScene)
        .Method("SkipLevel", &UIController::SkipLevel)
        .Method("ContinueWithAd", &UIController::ContinueWithAd)
        .Method("ShowAd", &UIController::ShowAd)
        .Method("Victory", &UIController::Victory)
        .Method("Lose", &UIController::Lose)
        .Method("FadeInBG", &UIController::FadeInBG)
        .Method("FadeOutBG", &UIController::FadeOutBG)
        .Method("FadeInOvergameBG", &UIController::FadeInOvergameBG)
        .Method("FadeOutOvergameBG", &UIController::FadeOutOvergameBG)
        .Method("HideUpgrades", &UIController::HideUpgrades)
        .Method("DeSelectAll", &UIController::DeSelectAll)
        .Method("ShowAll", &UIController::ShowAll)
        .Method("ResetScroll", &UIController::ResetScroll)
        .Method("ShowChest", &UIController::ShowChest)
        .Method("ShowCounter", &UIController::ShowCounter)
        .Method("SkipClick", &UIController::SkipClick)
        .Method("SkipLevelEvent", &UIController::SkipLevelEvent);
}

// The controller set in the field wins, then the global instance, then a search of the world. The
// buttons are built here so that they exist when LevelOpening, begun in Start, gives each one its
// uiController.
void UIController::Awake() {
    Instance = this;
    if (!weaponController) weaponController = WeaponController::Instance.Get();
    if (!weaponController) weaponController = Ctx().world.FindObjectOfType<WeaponController>();
    RebuildWeaponButtons();
}

void UIController::OnDestroy() {
    // Cleared only when it still points here; if another HUD has awoken meanwhile, its
    // registration must survive this one's end.
    if (Instance.Get() == this) Instance.Reset();
}

void UIController::Start() {
    StartCoroutine(LevelOpening());
}

// --- the weapon bar

void UIController::RebuildWeaponButtons() {
    // The copies of an earlier build go first, so a rebuild replaces the bar instead of adding to
    // it.
    for (auto& parent : _buttonParents)
        if (Engine::GameObject* go = parent.Get()) Ctx().Destroy(go);
    _buttonParents.clear();
    buttons.clear();
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!progression) return;
    const auto& order = progression->weapons;
    if (!WeaponButtonTemplate) {
        if (!order.empty())
            Ctx().log.Error("UIController: no WeaponButtonTemplate; the weapon bar stays empty");
        return;
    }
    // Buttons fill the pages three at a time, in the order of the progression.
    std::size_t page = 0;
    int slot = 0;
    // Each entry uses up a place, even one left out for want of a page or settings, so the weapons
    // after it keep their positions. Seven weapons take places 0 to 2 on pages 0 and 1, and place
    // 0 on page 2.
    for (const auto& settings : order) {
        Engine::Transform* pageTransform = page < scrollPages.size() ? scrollPages[page].Get() : nullptr;
        if (!pageTransform) {
            Ctx().log.Error("UIController: no page {0} of the weapon bar for \"{1}\"; its button is left out",
                            page, settings ? settings->prefix : std::string("(none)"));
        } else if (settings) {
            Engine::GameObject* copy = Ctx().assets.Instantiate(*WeaponButtonTemplate, pageTransform);
            if (copy) {
                // Recorded before the button is looked for, so that a copy without a WeaponButton
                // is still destroyed by the next rebuild.
                _buttonParents.emplace_back(copy);
                WeaponButton* button = copy->GetComponentInChildren<WeaponButton>(true);
                if (!button) {
                    Ctx().log.Error("UIController: the weapon button template '{0}' has no WeaponButton",
                                    WeaponButtonTemplate->AssetId());
                } else {
                    // Only buttons really made are listed, so an index here can be lower than the
                    // weapon's index in the progression.
                    buttons.emplace_back(button);
                    button->Setup(settings);
                }
                // Places the copy among the page's children by its slot, ahead of children the
                // page already had at that position.
                copy->GetTransform().SetSiblingIndex(slot);
            }
        }
        // Slots run 0, 1, 2; after the third the next page starts at 0.
        if (slot + 1 > 2) {
            ++page;
            slot = 0;
        } else {
            ++slot;
        }
    }
}

// The button itself judges the name, and the first match wins; nullptr when none accepts it.
// Buttons destroyed meanwhile are passed over.
WeaponButton* UIController::GetWeaponButtonByPrefix(const std::string& prefix) const {
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get(); b && b->IsNameCorrect(prefix)) return b;
    return nullptr;
}

// Unlike the button lookup above, this compares the upgrade controller's prefix exactly.
Weapons::WeaponUpgradeController* UIController::GetWeaponUpgradeController(const std::string& prefix) const {
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get())
            if (auto* u = b->weaponUpgradeController.Get(); u && u->prefix == prefix) return u;
    return nullptr;
}

// The loop does not stop at a match, so the last one wins: with matches at 3 and 5, button 5 is
// returned. Buttons that are AfterLocked do not count.
WeaponButton* UIController::GetLockedWeapon() const {
    WeaponButton* found = nullptr;
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get(); b && b->Locked() && !b->AfterLocked()) found = b;
    return found;
}

void UIController::DisableUpgrades() {
    for (const auto& h : buttons) {
        if (WeaponButton* b = h.Get()) {
            if (Engine::Button* up = b->upgradeButton.Get()) up->interactable = false;
            b->SetEnabled(false);
        }
    }
}

void UIController::EnableUpgrades() {
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get()) b->SetEnabled(true);
}

void UIController::HideUpgrades() {
    // From here on LateUpdate puts the bar back at the hidden height each frame; the lines below
    // do it at once, for the current frame.
    hideUpgrades = true;
    if (Engine::GameObject* root = scrollRoot.Get()) {
        SetLocalY(root->GetTransform(), HiddenUpgradesHeight);
        if (Engine::Transform* first = root->GetTransform().GetChild(0))
            SetLocalY(*first, HiddenUpgradesHeight);
    }
    for (const auto& h : buttons) {
        WeaponButton* b = h.Get();
        Engine::Button* up = b ? b->upgradeButton.Get() : nullptr;
        // Buttons already inactive are skipped, so a repeated call does not push them down a
        // further 400 units.
        if (!up || !up->GetGameObject().ActiveInHierarchy()) continue;
        const float y = up->GetTransform().LocalPosition().y - 400.0f;
        // The max button gets the height worked out from the upgrade button, not from its own, so
        // both end level.
        if (Engine::GameObject* max = b->maxButtonObj.Get())
            Engine::DOLocalMoveY(max->GetTransform(), y, 0.1f);
        Engine::Handle<Engine::GameObject> upObject(&up->GetGameObject());
        // The object is switched off only when the move ends, or the slide would not be seen. The
        // handle covers a button destroyed during the 0.1 s.
        Engine::DOLocalMoveY(up->GetTransform(), y, 0.1f).OnComplete([upObject] {
            if (Engine::GameObject* go = upObject.Get()) go->SetActive(false);
        });
    }
}

void UIController::DeSelectAll() {
    // The controller drops its selection first, told by a null button and index −1; then each
    // button clears its own mark.
    if (WeaponController* c = weaponController.Get()) c->OnSelect(nullptr, -1, "");
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get()) b->SetSelected(false);
}

void UIController::HideUnSelected() {
    // Any one of the three states keeps a button on screen: selected, locked or equipped. ShowAll
    // brings the rest back.
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get(); b && !b->Selected() && !b->Locked() && !b->Equipped()) b->Hide();
}

void UIController::ShowAll() {
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get()) b->Show();
}

void UIController::ScrollToButton(WeaponButton& button) {
    UIPageSwiper* swiper = pageSwiper.Get();
    if (!swiper) return;
    // The button is found by identity; one that is not in the list moves nothing.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].Get() == &button) {
            swiper->SwipeToPage(static_cast<int>(i));
            return;
        }
    }
}

void UIController::ResetScroll() {
    if (UIPageSwiper* swiper = pageSwiper.Get()) swiper->OpeningRoutine();
}

void UIController::SetupWeapon(int index, int level, const std::string& prefix) {
    if (WeaponController* c = weaponController.Get()) c->SetupWeapon(index, prefix, level, false);
}

// --- level flow

bool UIController::LeaveLevel() {
    // The first caller gets true and later ones false, so a second tap, or a restart tapped after
    // a skip, cannot load twice. Nothing here resets the latch, so take it only when the level is
    // really being left.
    if (_levelLeft) return false;
    _levelLeft = true;
    return true;
}

// The text argument is ignored; it is there for the signature only.
void UIController::LoadNext(std::string) {
    if (!LeaveLevel()) return;
    LightHaptic(Ctx());
    if (LevelLoader* loader = LevelLoader::Loader.Get()) loader->LoadNext(true);
}

void UIController::SkipLevel() {
    if (!LeaveLevel()) return;
    LightHaptic(Ctx());
    if (LevelLoader* loader = LevelLoader::Loader.Get()) {
        // A skipped level leaves the player's progress as finishing it would: the placing tutorial's
        // key too, or a skipped third level would keep the stands and the bar's pages locked for ever.
        Tutorials::TutorialController::Complete(Ctx(), loader->Level());
        // The tutorial call above must come first: it needs the index of the level being left,
        // read before the loader moves on.
        loader->LevelUp();
        loader->LoadNext(true);
    }
}

void UIController::ContinueWithAd() {
    if (!LeaveLevel()) return;
    if (Engine::Image* i = continueButton.Get())
        if (auto* button = i->GetComponent<Engine::Button>()) button->interactable = false;
    Engine::Handle<UIController> self(this);
    // The reload waits for the ad's callback. The latch is already taken, so a restart or skip
    // tapped meanwhile does nothing. For the same reason the callback calls ReloadLevel directly:
    // ResetScene would be refused.
    Bridge::ShowInterstitial([self] {
        if (UIController* c = self.Get()) c->ReloadLevel();
    });
}

void UIController::ResetScene() {
    // The button is disabled even when the latch then refuses the reload.
    if (Engine::Image* restart = restartButton.Get())
        if (auto* button = restart->GetComponent<Engine::Button>()) button->interactable = false;
    if (LeaveLevel()) ReloadLevel();
}

// Takes no latch of its own: callers must have won LeaveLevel first. Without a loader nothing is
// reloaded.
void UIController::ReloadLevel() {
    LevelLoader* loader = LevelLoader::Loader.Get();
    if (!loader) return;
    // A bonus level is loaded again as the special level last selected; an ordinary one goes
    // through the loader's settings. The audio bank is loaded after either.
    if (loader->IsBonusLevel)
        loader->LoadSpecial(loader->LastSelectedSpecial());
    else
        loader->ResetSettings(true);
    if (Audio::AudioController* audio = loader->AudioController()) audio->LoadAudioBank();
}

// Shows the ad alone: with no callback, nothing in the level flow waits for it.
void UIController::ShowAd() {
    Bridge::ShowInterstitial(nullptr);
}

// Gathers what the opening plan depends on into one value, so that the plan itself needs no access
// to the scene. Where the loader, progression, shop or a popup is absent, its conditions keep
// their defaults.
LevelOpeningConditions UIController::OpeningConditions() const {
    LevelOpeningConditions c;
    const LevelLoader* loader = LevelLoader::Loader.Get();
    if (loader) {
        c.levelIndex = loader->Level();
        c.specialLevel = loader->IsSpecialLevelSelected();
        // A loader with no selected level counts as not being at a boss level.
        c.bossLevel = loader->SelectedLevel() && loader->SelectedLevel()->isBossLevel;
    }
    c.popupsDisabled = CheatPanelSettings::DisableUIPopups;
    c.harder = Bridge::Harder();
    if (const auto* progression = Weapons::WeaponsProgression::Instance.Get())
        c.secondPageUnlocked = progression->SecondPageUnlocked();
    c.swipeHintDone = Ctx().store->HasKey(SwipeHintKey);
    if (MiniShop::MiniShop* shop = MiniShop::MiniShop::Instance.Get()) c.miniShopWillBeShown = shop->WillBeShown();
    AddPopupConditions(c);
    return c;
}

// Turns a slot of the plan into the window that fills it. nullptr means there is no such window
// here, and QueueWindows then leaves the slot out. The two wave panels are looked up below the
// HUD's object at each call, the others come from fields or an instance.
PregameWindow* UIController::WindowFor(PregameSlot slot) const {
    switch (slot) {
    case PregameSlot::SwipeHint:
        return pageSwiper.Get();
    case PregameSlot::WeaponPanel:
        return weaponSelectWindow.Get();
    case PregameSlot::MiniShop:
        return MiniShop::MiniShop::Instance.Get();
    case PregameSlot::BossWavePanel:
        return GetGameObject().GetComponentInChildren<BossWavePanel>(true);
    case PregameSlot::SpecialWavePanel:
        return GetGameObject().GetComponentInChildren<SpecialWavePanel>(true);
    case PregameSlot::WindowDonate:
    case PregameSlot::SuperDiscount:
    case PregameSlot::SpecialLevelOffer:
    case PregameSlot::NewSkillPopup:
    case PregameSlot::ThirdWeaponPlacePopup:
        return PopupFor(slot);
    default:
        return nullptr;
    }
}

// --- the rewarded popups before play

void UIController::AddPopupConditions(LevelOpeningConditions& c) const {
    // Asked from the HUD's start, when every component of the level has awoken; each popup decides
    // once, at the first of this question and its own start.
    if (WindowDonate* w = windowDonate.Get()) c.donateWillBeShown = w->WillBeShown();
    if (SuperDiscountWindow* w = superDiscountWindow.Get()) c.superDiscountWillBeShown = w->WillBeShown();
    if (SpecialLevelOffer* w = specialLevelOffer.Get()) c.specialOfferWillBeShown = w->WillBeShown();
    if (NewSkillPopupWindow* w = newSkillPopupWindow.Get()) c.newSkillWillBeShown = w->WillBeShown();
    if (ThirdWeaponPlacePopup* w = thirdWeaponPlacePopup.Get())
        c.thirdWeaponPlaceWillBeShown = w->WillBeShown();
}

// Covers just the five popup slots; WindowFor passes only these on, and any other slot answers
// nullptr.
PregameWindow* UIController::PopupFor(PregameSlot slot) const {
    switch (slot) {
    case PregameSlot::WindowDonate:
        return windowDonate.Get();
    case PregameSlot::SuperDiscount:
        return superDiscountWindow.Get();
    case PregameSlot::SpecialLevelOffer:
        return specialLevelOffer.Get();
    case PregameSlot::NewSkillPopup:
        return newSkillPopupWindow.Get();
    case PregameSlot::ThirdWeaponPlacePopup:
        return thirdWeaponPlacePopup.Get();
    default:
        return nullptr;
    }
}

void UIController::QueueWindows() {
    PregameManager::PregameWindowManager* queue = pregameWindowManager.Get();
    const LevelOpeningPlan plan = LevelOpeningQueue::Plan(OpeningConditions());
    // The index −1 appends, so the windows open in the plan's order. A slot without a window is
    // skipped, and without a queue nothing is added.
    for (PregameSlot slot : plan.windows)
        if (PregameWindow* window = WindowFor(slot); window && queue) queue->AddWindowHandler(window, -1);
    if (plan.startAfterWavePanel) {
        // Special levels start without weapon placement, 3 s after the wave panel shows (or after the
        // queue starts, while the level has no wave panel).
        auto start = [this] {
            // The handle is made when the delay begins, so a HUD destroyed during the wait no
            // longer starts the game.
            Engine::Handle<UIController> self(this);
            Ctx().tweens.DelayedCall(LevelOpeningQueue::SpecialStartDelay, [self] {
                if (!self) return;
                if (WeaponController* c = WeaponController::Instance.Get()) c->StartGame();
            });
        };
        // With a panel the delay counts from its OnShowed, whenever its turn comes; without one it
        // counts from now, while the windows are being queued.
        if (PregameWindow* panel = WindowFor(PregameSlot::SpecialWavePanel))
            panel->OnShowed.AddListener(this, start);
        else
            start();
    }
    // The weapon panel opens together with the swipe hint, hooked to the hint's OnShowed. If the
    // level has no hint window, no listener is added.
    if (plan.placePanelWithHint) {
        if (PregameWindow* hint = WindowFor(PregameSlot::SwipeHint)) {
            Engine::Handle<WeaponSelectWindow> panel = weaponSelectWindow;
            hint->OnShowed.AddListener(this, [panel] {
                if (WeaponSelectWindow* w = panel.Get()) w->ShowFlawlesly();
            });
        }
    }
}

Engine::Task UIController::LevelOpening() {
    LevelLoader* loader = LevelLoader::Loader.Get();
    // The index counts from 0 and the label from 1: index 7 reads "LEVEL 8", and a missing loader
    // reads "LEVEL 1". A bonus level shows no number.
    if (Engine::Text* label = levelLabelOnStart.Get()) {
        if (loader && loader->IsBonusLevel)
            label->text.clear();
        else
            label->text = "LEVEL " + std::to_string((loader ? loader->Level() : 0) + 1);
    }
    // The total that the bar and the kill fraction are measured against. Without a spawner it
    // keeps its earlier value.
    if (auto* spawner = AreaSpawner::CharacterSpawner::Instance.Get()) startCount = spawner->EnemyCount();
    // The listeners are added before the queue is started, so a level begun from one of its
    // windows is already heard. On a win the chest is shown before Victory runs.
    if (CharactersBase* roster = CharactersBase::Instance.Get()) {
        Engine::Handle<UIController> self(this);
        roster->OnStart.AddListener(this, [self] {
            if (UIController* c = self.Get()) {
                c->ShowCounter();
                c->OnLevelStart();
            }
        });
        roster->OnWin.AddListener(this, [self] {
            if (UIController* c = self.Get()) {
                c->ShowChest();
                c->Victory();
            }
        });
        roster->OnLose.AddListener(this, [self] {
            if (UIController* c = self.Get()) c->Lose();
        });
    }
    // The link back to the HUD is set here, not when the buttons are made, so buttons from a later
    // rebuild do not get it from this loop.
    for (const auto& h : buttons)
        if (WeaponButton* b = h.Get()) b->uiController = this;
    QueueWindows();
    co_await Engine::WaitForSecondsRealtime{QueueStartDelay};
    // The queue adds its own 0.5 s before the first window, which therefore opens about 0.75 s
    // after the windows were queued.
    if (auto* queue = pregameWindowManager.Get()) queue->NextWindow();
    co_await Engine::WaitForSecondsRealtime{WeaponsTextPulseDelay};
    if (Engine::Text* text = weaponsText.Get()) {
        // The target is relative to the present scale: a text at scale 2 swings between 2 and 2.2,
        // half a second each way, without end.
        const Engine::Vector3 scale = text->GetTransform().LocalScale() * 1.1f;
        Engine::DOScale(text->GetTransform(), scale, 0.5f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

// Reached from the roster's OnStart, after ShowCounter. Clears the opening's parts away: the level
// label and the mute button slide off and the weapon panel hides.
void UIController::OnLevelStart() {
    if (Engine::Text* label = levelLabelOnStart.Get())
        Engine::DOLocalMoveY(label->GetTransform(), 1200.0f, 0.35f);
    if (StartEndAnimator::StartEndAnimator* mute = muteButton.Get()) mute->MoveToEnd(0.2f);
    if (WeaponSelectWindow* panel = weaponSelectWindow.Get()) panel->Hide();
}

// --- every frame

void UIController::LateUpdate() {
    // Until the roster exists the counter equals startCount, so nobody counts as killed and the
    // bar aims at 0.
    const int counter = CharactersBase::Instance ? CharactersBase::Instance->counter : startCount;
    // With 20 at the start and 5 left the target is (1 / 20) × 15 = 0.75.
    if (Engine::Image* fill = barFill.Get()) {
        // With no character counted the bar stays empty.
        const float target = startCount > 0 ? (1.0f / static_cast<float>(startCount)) *
                                                  static_cast<float>(startCount - counter)
                                            : 0.0f;
        // Moves a share of the remaining distance, not a fixed step. With a fixed time step of
        // 0.02 s the share is 0.2: towards 0.75 the bar goes from 0 to 0.15, then 0.27, slowing as
        // it nears.
        fill->fillAmount = Engine::Mathf::Lerp(fill->fillAmount, target, Ctx().time.FixedDeltaTime() * 10.0f);
    }
    if (Engine::Text* text = moneyText.Get()) {
        const LevelLoader* loader = LevelLoader::Loader.Get();
        const int money = loader ? loader->Money().MoneyAmount() : 0;
        // The label is rewritten only when the amount changes. The empty test covers the first
        // frame, when the amount may already equal the remembered one.
        if (money != shownMoney || text->text.empty()) {
            WriteNumber(*text, money);
            shownMoney = money;
        }
    }
    // Repeated each frame, so a move made elsewhere to the root or its first child does not bring
    // the bar back into view.
    if (hideUpgrades) {
        if (Engine::GameObject* root = scrollRoot.Get()) {
            SetLocalY(root->GetTransform(), HiddenUpgradesHeight);
            if (Engine::Transform* first = root->GetTransform().GetChild(0))
                SetLocalY(*first, HiddenUpgradesHeight);
        }
    }
    if (Engine::Text* text = weaponsText.Get()) {
        const int count = weaponController ? weaponController->weaponCount : 0;
        if (count != shownWeapons || text->text.empty()) {
            WriteNumber(*text, count);
            shownWeapons = count;
        }
    }
    if (Engine::Text* text = barText.Get()) {
        // The clamp covers a counter above the starting count: 12 present of a counted 10 gives 0,
        // not −2.
        const int killed = Engine::Mathf::Clamp(startCount - counter, 0, startCount);
        // The total is compared too, since a changed startCount alters the text even when the
        // kills stay the same.
        if (killed != shownKilled || startCount != shownTotal || text->text.empty()) {
            WriteFraction(*text, killed, startCount);
            shownKilled = killed;
            shownTotal = startCount;
        }
    }
    OfferSkipWhileTheLevelCannotStart();
}

void UIController::OfferSkipWhileTheLevelCannotStart() {
    Engine::Context& ctx = Ctx();
    // The check runs at most once in 30 frames: done at frame 100, it is due again at 130. The
    // reason is built as text, which is too much work for each frame.
    if (ctx.time.FrameCount() < _nextStartCheckFrame) return;
    _nextStartCheckFrame = ctx.time.FrameCount() + 30;
    WeaponController* controller = weaponController.Get();
    Engine::Image* skip = skipButton.Get();
    // Once the level is being left, the skip is neither offered nor withdrawn.
    if (!controller || !skip || _levelLeft) return;
    const std::string why = controller->WhyCannotStart();
    // True when nothing has changed: no reason and no offer, or a reason and an offer already
    // made. Only a change goes on, so each message is logged once per change.
    if (why.empty() == !_skipOfferedBeforeStart) return;
    _skipOfferedBeforeStart = !why.empty();
    // A pop still running would go on writing the scale and undo the zero set when the offer is
    // withdrawn.
    ctx.tweens.Kill(&skip->GetTransform());
    if (_skipOfferedBeforeStart) {
        ctx.log.Warning("UIController: the level cannot start ({0}); its skip is offered", why);
        skip->GetGameObject().SetActive(true);
        Engine::DOScale(skip->GetTransform(), 1.0f, PopSeconds);
    } else {
        ctx.log.Info("UIController: the level can start again; its skip is withdrawn");
        // Withdrawn by scale alone: the object stays active, and a later offer or the defeat
        // screen scales it up again.
        skip->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    }
}

// --- victory and defeat

void UIController::Victory() {
    // The loader is needed only for the stop sound; without it the rest of the victory still runs.
    LevelLoader* loader = LevelLoader::Loader.Get();
    if (Bridge::AdditionalSounds() && loader)
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent("Run_stop", &audio->GlobalSoundObject());
    if (!CheatPanelSettings::DisableVictoryParticleOnly)
        if (Engine::ParticleSystem* particles = victory.Get()) particles->Play(true);
    // The object is switched on now, a second before its component is called, so it is already
    // active by then.
    if (Engine::GameObject* flow = oldVictoryController.Get()) flow->SetActive(true);
    Engine::Handle<UIController> self(this);
    Ctx().tweens.DelayedCall(VictoryFlowDelay, [self] {
        // Both the HUD and the victory object are looked up again after the delay; if either is
        // gone, nothing is shown.
        UIController* c = self.Get();
        Engine::GameObject* flow = c ? c->oldVictoryController.Get() : nullptr;
        if (!flow) return;
        // The canvas carries one of the two victory presentations: the panel, or the screens.
        if (auto* panel = flow->GetComponent<VictoryUI::VictoryController>())
            panel->Victory();
        else if (auto* screens = flow->GetComponent<VictoryUI::VictoryUIController>())
            screens->Victory();
    });
}

void UIController::Lose() {
    Engine::Handle<UIController> self(this);
    // With the screen off, the level restarts by itself after 3 s. This path returns before the
    // store is touched, so the loss is not recorded for the next level.
    if (CheatPanelSettings::DisableLoseScreen) {
        Ctx().tweens.DelayedCall(LoseScreenOffRestartDelay, [self] {
            if (UIController* c = self.Get()) c->ResetScene();
        });
        return;
    }
    Ctx().store->SetInt(LastLevelLostKey, 1);
    // Saved at once, before any button of the defeat screen can reload the level.
    Ctx().store->Save();
    if (Engine::Transform* money = moneyBar.Get()) money->SetAsFirstSibling();
    if (Engine::Image* i = bg.Get()) {
        // The defeat dims over 0.5 s, not the popups' 0.25 s.
        Ctx().tweens.Kill(i);
        // The dim starts from clear, whatever alpha an interrupted fade left behind.
        i->color.a = 0.0f;
        Base::Helpers::DOFadeAlpha(*i, DimAlpha, LoseFadeSeconds);
    }
    if (Engine::Image* i = restartButton.Get()) i->GetGameObject().SetActive(true);
    if (Engine::Image* i = lose.Get()) i->GetGameObject().SetActive(true);
    Engine::Handle<Engine::Image> loseImage = lose, continueImage = continueButton,
                                  restartImage = restartButton;
    // One tween drives all three images, so they appear together. It writes the whole colour, so
    // any tint they had becomes white. It holds handles to the images and does not need the HUD.
    Ctx().tweens.Float(0.0f, 1.0f, LoseFadeSeconds, [loseImage, continueImage, restartImage](float a) {
        for (const auto& h : {loseImage, continueImage, restartImage})
            if (Engine::Image* i = h.Get()) i->color = Engine::Color{1.0f, 1.0f, 1.0f, a};
    });
    if (Engine::Image* i = restartButton.Get()) {
        Engine::DOScale(i->GetTransform(), 1.0f, PopSeconds);
        if (auto* button = i->GetComponent<Engine::Button>()) {
            // The click listener keeps the context, not the HUD, because that is all the haptic
            // needs.
            Engine::Context* ctx = &Ctx();
            button->onClick.AddListener(this, [ctx] { LightHaptic(*ctx); });
        }
    }
    if (Engine::Image* i = skipButton.Get()) {
        Engine::Handle<Engine::Transform> skip(&i->GetTransform());
        // The endless swing between 1 and 1.1 starts only when the pop has ended; run together,
        // the two tweens would both write the scale.
        Engine::DOScale(i->GetTransform(), 1.0f, PopSeconds).OnComplete([skip] {
            if (Engine::Transform* t = skip.Get())
                Engine::DOScale(*t, 1.1f, 0.75f).SetLoops(-1, Engine::LoopType::Yoyo);
        });
    }
    if (Engine::Image* i = continueButton.Get()) Engine::DOScale(i->GetTransform(), 1.0f, PopSeconds);
}

// --- backgrounds and small services

void UIController::Fade(Engine::Image* image, bool lock, float from, float to) {
    if (!image) return;
    // Switched at once, not at the end of the fade: a fade-in with lock catches taps from its
    // first frame, and a fade-out lets them through while still visible.
    image->raycastTarget = lock;
    // The earlier fade must end first, or two tweens would write the same alpha. The start value
    // is then set outright, so the image may jump if that fade was cut short.
    Ctx().tweens.Kill(image);
    image->color.a = from;
    Base::Helpers::DOFadeAlpha(*image, to, FadeSeconds);
}

void UIController::FadeInBG(bool lock) {
    Fade(bg.Get(), lock, 0.0f, DimAlpha);
}

void UIController::FadeOutBG() {
    // Starts from the full dim even when the image is already clear, so it belongs after a
    // FadeInBG.
    Fade(bg.Get(), false, DimAlpha, 0.0f);
}

void UIController::FadeInOvergameBG(bool lock) {
    // The same fade on the second background; the two images keep separate tweens and can be
    // dimmed independently.
    Fade(overGameBG.Get(), lock, 0.0f, DimAlpha);
}

void UIController::FadeOutOvergameBG() {
    Fade(overGameBG.Get(), false, DimAlpha, 0.0f);
}

void UIController::MoveChestTo(Engine::Vector3 worldPosition) {
    // Takes a world position, so the target need not share the chest's parent; the move lasts 0.5
    // s.
    if (Engine::Transform* chest = chestRenderer.Get()) Engine::DOMove(*chest, worldPosition, 0.5f);
}

// Hides the HUD's direct children by scale and leaves their objects active. The returned map is
// the sole record of the old scales: the caller must keep it to put them back.
std::unordered_map<Engine::Handle<Engine::Transform>, Engine::Vector3> UIController::HideAllUI() {
    std::unordered_map<Engine::Handle<Engine::Transform>, Engine::Vector3> hidden;
    for (Engine::Transform* child : GetTransform().Children()) {
        const Engine::Vector3 scale = child->LocalScale();
        // Children already at zero are left out, so restoring from the map does not reveal what
        // was hidden before.
        if (scale == Engine::Vector3::Zero()) continue;
        hidden.emplace(child, scale);
        child->SetLocalScale(Engine::Vector3::Zero());
    }
    return hidden;
}

} // namespace UI
