/*
 * Runs the victory panel from its set-up to the load of a level. OnEnable reads the lives, level
 * and weapon progress and shrinks the pieces to nothing; Victory then starts a show that raises
 * the level, counts up the prize, fills the weapon picture and slides to a second page, where
 * ChooseExit picks the offer. The ways out compete for TakeExit, which lets one through. Pay and
 * LoadNextLevel have their own flags, so the prize is paid once and one load is started.
 */
#include "game/ui/victory/VictoryController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/victory/NextBiomButton.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace UI::VictoryUI {

namespace {

using Base::CheatPanel::CheatPanelSettings;
using LevelsData::LevelLoader;
using Bridge = ZorvikBridge::ZorvikBridge;

constexpr float PopSeconds = 0.25f;

// Accepts null, so the long list in OnEnable can hold pieces that the content leaves unset.
void ScaleTo(Engine::Transform* t, float scale) {
    if (t) t->SetLocalScale(Engine::Vector3{scale, scale, scale});
}

// An unset or dead handle gives null, which ScaleTo and Pop both accept, so callers need no check
// of their own.
Engine::Transform* TransformOf(const Engine::Handle<Engine::GameObject>& h) {
    Engine::GameObject* go = h.Get();
    return go ? &go->GetTransform() : nullptr;
}

template <typename T> Engine::Transform* TransformOf(const Engine::Handle<T>& h) {
    T* c = h.Get();
    return c ? &c->GetTransform() : nullptr;
}

// A pop to `scale` in `seconds` after `delay`; the returned tween is inactive when there is nothing.
Engine::Tween Pop(Engine::Transform* t, float scale, float seconds = PopSeconds, float delay = 0.0f) {
    if (!t) return {};
    return Engine::DOScale(*t, scale, seconds).SetDelay(delay);
}

void SetPercent(Engine::Text* label, float value) {
    // Rounded to the nearest whole percent: 0.333 shows 33 and 0.666 shows 67.
    if (label) label->text = fmt::format("{0} %", static_cast<int>(std::lround(value * 100.0f)));
}

} // namespace

// The methods named here can be called from content. Where content pays and leaves in two calls,
// EarnGold has to come before NextLevel, which takes the exit and so ends EarnGold's chance to
// pay.
void VictoryController::Fields(Engine::FieldTable<VictoryController>& t) {
    t.Field("percentageTexts", &VictoryController::percentageTexts)
        .Field("spinGoldButton", &VictoryController::spinGoldButton)
        .Field("continueButton", &VictoryController::continueButton)
        .Field("loseIt", &VictoryController::loseIt)
        .Field("restartButton", &VictoryController::restartButton)
        .Field("pictureBG", &VictoryController::pictureBG)
        .Field("picture", &VictoryController::picture)
        .Field("premiumPicture", &VictoryController::premiumPicture)
        .Field("fadeBG", &VictoryController::fadeBG)
        .Field("finalPicture", &VictoryController::finalPicture)
        .Field("levelText", &VictoryController::levelText)
        .Field("particleSystem", &VictoryController::particleSystem)
        .Field("victoryCircle", &VictoryController::victoryCircle)
        .Field("picturesDomain", &VictoryController::picturesDomain)
        .Field("LevelLabel", &VictoryController::LevelLabel)
        .Field("LevelVictory", &VictoryController::LevelVictory)
        .Field("starGroup", &VictoryController::starGroup)
        .Field("weaponGroup", &VictoryController::weaponGroup)
        .Field("continueAfterSkip", &VictoryController::continueAfterSkip)
        .Field("stars", &VictoryController::stars)
        .Field("starMultipliers", &VictoryController::starMultipliers)
        .Field("goldGroup", &VictoryController::goldGroup)
        .Field("unlockNow", &VictoryController::unlockNow)
        .Field("claimContinueButton", &VictoryController::claimContinueButton)
        .Field("spin", &VictoryController::spin)
        .Field("spinArrow", &VictoryController::spinArrow)
        .Field("goldBg", &VictoryController::goldBg)
        .Field("earnedGold", &VictoryController::earnedGold)
        .Field("nextBiomButton", &VictoryController::nextBiomButton)
        .Field("spinController", &VictoryController::spinController)
        .Field("levelProgressionBar", &VictoryController::levelProgressionBar)
        .Field("firstPage", &VictoryController::firstPage)
        .Field("secondPage", &VictoryController::secondPage)
        .Field("spinSkipButton", &VictoryController::spinSkipButton)
        .Field("doubleSkipButton", &VictoryController::doubleSkipButton)
        .Field("biomProgression", &VictoryController::biomProgression)
        .Field("doubleMoney", &VictoryController::doubleMoney)
        .Method("Victory", &VictoryController::Victory)
        .Method("NextLevel", &VictoryController::NextLevel)
        .Method("EarnGold", &VictoryController::EarnGold)
        .Method("RewardedClick", &VictoryController::RewardedClick)
        .Method("Restart", &VictoryController::Restart)
        .Method("ShowSecondPage", &VictoryController::ShowSecondPage);
}

int VictoryController::LevelPrize(float baseMoney, const std::vector<float>& multipliers, int lives) {
    // This return also protects the clamp below, whose upper limit would be 0 and so under its
    // lower limit of 1.
    if (multipliers.empty()) return Base::Helpers::PrettifyNumber(std::trunc(baseMoney));
    // Lives pick the entry, one life the first. With three multipliers, 2 lives give entry 1, 0
    // lives count as 1 and 5 count as 3; a list of two limits the lives to 2.
    const int entry = std::clamp(lives, 1, std::min(3, static_cast<int>(multipliers.size()))) - 1;
    // The fraction is dropped before the prettifying: a base of 25 at 1.5 is 37.5 and goes on as
    // 37.
    const float raw = std::trunc(baseMoney * multipliers[static_cast<std::size_t>(entry)]);
    return Base::Helpers::PrettifyNumber(raw);
}

// --- set-up

void VictoryController::Awake() {
    rewardedButton = GetGameObject().GetComponentInChildren<RewardedButton>(true);
    // Rewarded results carry the watched flag, which content-bound listeners cannot pass on: they are
    // wired here.
    Engine::Handle<VictoryController> self(this);
    if (RewardedButton* b = doubleMoney.Get()) {
        b->AddListener([self](bool watched) {
            if (VictoryController* v = self.Get()) v->ClaimDoubleMoney(watched);
        });
    }
    // The search through the children can find the double-money button itself. Without this check
    // one ad result would then both claim the double prize and answer the weapon offer.
    if (RewardedButton* b = rewardedButton.Get(); b && b != doubleMoney.Get()) {
        b->AddListener([self](bool watched) {
            if (VictoryController* v = self.Get()) v->OnUnlockClick(watched);
        });
    }
    if (SpinController* s = spinController.Get()) {
        // The spin asks this when its ad result arrives, and asking takes the exit. A panel that
        // is gone, or already left by another way, answers false, and the spin then neither pays
        // nor loads.
        s->canLeave = [self] {
            VictoryController* v = self.Get();
            return v && v->TakeExit();
        };
        if (RewardedButton* b = s->spinButton.Get()) {
            Engine::Handle<SpinController> spinner = spinController;
            b->AddListener([self, spinner](bool watched) {
                // The spin handles the result before RewardedClick hides its button.
                if (SpinController* s = spinner.Get()) s->OnSpinButtonPress(watched);
                if (VictoryController* v = self.Get()) v->RewardedClick();
            });
        }
    }
}

void VictoryController::OnEnable() {
    if (active) return; // the panel is set up once per victory
    Engine::Context& ctx = Ctx();
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    // Without a progression object the panel behaves as if every weapon were unlocked, and the
    // weapon part is skipped.
    const bool allUnlocked = !progression || progression->AllWeaponsUnlocked();
    auto hide = [](auto& handle) {
        if (auto* c = handle.Get()) c->GetGameObject().SetActive(false);
    };
    if (allUnlocked) {
        hide(picture);
        hide(pictureBG);
        hide(premiumPicture);
        hide(percentageText);
        currentWeapon.reset();
    } else {
        currentWeapon = progression->GetLastLockedWeaponSettings();
        const float progress = currentWeapon ? currentWeapon->WeaponUnlockProgress(*ctx.store) : 0.0f;
        percentage = Engine::Mathf::Clamp(progress, 0.0f, 1.0f);
        // The end point is worked out here but not stored yet. Progress 0.8 with a step of 0.25 is
        // held at 1.0, and reaching 1.0 is what makes WeaponProgressFill hand over the weapon.
        destinationPercentage =
            Engine::Mathf::Clamp(progress + (currentWeapon ? currentWeapon->unlockStep : 0.0f), 0.0f, 1.0f);
    }
    LevelLoader* loader = LevelLoader::Loader.Get();
    level = loader ? loader->Level() : 0;
    // The lives are read once: the prize, the stars and the restart offer all count these.
    auto* roster = CharactersLogic::CharactersBase::Instance.Get();
    const int maxLives = starMultipliers.empty() ? 3 : std::min(3, static_cast<int>(starMultipliers.size()));
    // At least one life is counted, also when there is no roster, so a victory shows at least one
    // star and has a valid multiplier.
    _lives = std::clamp(roster ? roster->Lives() : 1, 1, maxLives);
    // The stored level counts from zero, the label from one: level 0 reads LEVEL 1.
    if (Engine::Text* label = LevelLabel.Get()) label->text = fmt::format("LEVEL {0}", level + 1);
    if (allUnlocked || !currentWeapon) {
        if (Engine::GameObject* group = weaponGroup.Get()) group->SetActive(false);
    } else {
        if (Engine::Image* i = picture.Get()) i->sprite = currentWeapon->victoryFillBackgroundImage;
        if (Engine::Image* i = premiumPicture.Get()) i->sprite = currentWeapon->victoryOutlineImage;
        if (Engine::Image* i = pictureBG.Get()) i->sprite = currentWeapon->victoryFillImage;
        if (Engine::Image* i = finalPicture.Get()) i->sprite = currentWeapon->victoryFinalImage;
        // The texts are offset by one from the weapons: weapon index 1 uses entry 0. Index 0 gives
        // -1 and takes the fallback below.
        const int index = progression->GetOriginalWeaponIndex(currentWeapon) - 1;
        if (index >= 0 && index < static_cast<int>(percentageTexts.size())) {
            percentageText = percentageTexts[static_cast<std::size_t>(index)];
        } else {
            ctx.log.Warning("VictoryController: no progress text for \"{0}\" (entry {1} of {2})",
                            currentWeapon->prefix, index, percentageTexts.size());
            // The first text stands in only when no text has been chosen so far.
            if (!percentageText && !percentageTexts.empty()) percentageText = percentageTexts.front();
        }
        if (Engine::Text* t = percentageText.Get()) t->GetGameObject().SetActive(true);
    }
    // The picture is a cover that shrinks as progress grows: at 0.3 progress, 0.7 of it remains.
    if (Engine::Image* i = picture.Get()) i->fillAmount = 1.0f - percentage;
    if (Engine::Text* t = levelText.Get()) t->text = fmt::format("LEVEL {0}\nCOMPLETE", level + 1);
    SetPercent(percentageText.Get(), percentage);
    // These pieces stay active at zero scale, so a later Pop only has to grow them. Null entries
    // are skipped by ScaleTo.
    for (Engine::Transform* t :
         {levelProgressionBar.Get(), TransformOf(spinGoldButton), TransformOf(weaponGroup),
          TransformOf(LevelVictory), TransformOf(starGroup), TransformOf(unlockNow),
          TransformOf(claimContinueButton), TransformOf(goldGroup), TransformOf(continueButton),
          TransformOf(restartButton), TransformOf(spin), TransformOf(doubleSkipButton),
          TransformOf(biomProgression), TransformOf(spinSkipButton), TransformOf(doubleMoney)})
        ScaleTo(t, 0.0f);
    // ChooseExit pops these two only in the extended edition, so only there do they need to start
    // hidden.
    if (Bridge::ExtendedEdition()) {
        ScaleTo(TransformOf(nextBiomButton), 0.0f);
        ScaleTo(TransformOf(continueAfterSkip), 0.0f);
    }
}

// --- the show

void VictoryController::Victory() {
    if (active) return;
    // Set before the coroutine starts: a second call then does nothing, and a further OnEnable no
    // longer resets the values the show works with.
    active = true;
    StartCoroutine(ShowTask());
    Ctx().store->Save();
}

// The show can outlive the panel, so after each wait the handle is tested before any member is
// touched.
Engine::Task VictoryController::ShowTask() {
    Engine::Handle<VictoryController> self(this);
    Engine::Context& ctx = Ctx();
    LevelLoader* loader = LevelLoader::Loader.Get();
    // The level is raised before the first wait. From here on Level() is the index of the next
    // level, which the thresholds in WeaponObtained and ChooseExit count on; Restart takes the
    // step back.
    if (loader) loader->LevelUp();
    if (CheatPanelSettings::DisableVictoryScreen) {
        co_await Engine::WaitForSeconds{3.0f};
        // The exit is taken here too, so this shortcut cannot load on top of another way out. It
        // pays no prize.
        if (!self || !TakeExit()) co_return;
        if (LevelLoader* l = LevelLoader::Loader.Get()) l->LoadNext(false);
        co_return;
    }
    if (UIController* hud = UIController::Instance.Get()) hud->FadeInBG(false);
    // The gold background starts flat, with full width and no height, so its pop on the second
    // page unfolds it upright.
    if (Engine::Transform* bg = TransformOf(goldBg)) bg->SetLocalScale({1.0f, 0.0f, 1.0f});
    if (Engine::Text* t = earnedGold.Get()) t->text = "+  0";
    const auto selected = loader ? loader->SelectedLevel() : nullptr;
    // Without a selected level the base is 0. The result is the single prize that each later offer
    // starts from.
    goldValue = LevelPrize(selected ? selected->baseMoney : 0.0f, starMultipliers, _lives);
    Engine::Handle<Engine::Text> counter = earnedGold;
    // Only the text counts up. The payment uses goldValue itself, so leaving before the count ends
    // does not change the amount.
    ctx.tweens
        .Float(0.0f, static_cast<float>(goldValue), 1.0f,
               [counter](float v) {
                   if (Engine::Text* t = counter.Get()) t->text = fmt::format("+  {0}", static_cast<int>(v));
               })
        .SetEase(Engine::Ease::InQuart)
        .SetDelay(0.22f)
        .SetTarget(this);
    co_await Engine::WaitForSeconds{1.0f};
    if (!self) co_return;
    // Looked up again because a second has passed and the earlier pointer may no longer be valid.
    loader = LevelLoader::Loader.Get();
    const bool bonus = loader && loader->IsBonusLevel;
    // With no weapon in progress, on a bonus level or with the cheat set, the weapon step is
    // skipped and its stored progress stays as it is.
    if (!currentWeapon || bonus || CheatPanelSettings::DisableWeaponCollectScreen) {
        ShowSecondPage();
        co_return;
    }
    // The step is stored and saved at once: progress earned is never lost to a stop before the next
    // save, and a restart can put back exactly what was there.
    _progressBefore = currentWeapon->WeaponUnlockProgress(*ctx.store);
    currentWeapon->IncreaseWeaponUnlockProgress(*ctx.store);
    ctx.store->Save();
    _progressRaised = true;
    if (Engine::Text* t = percentageText.Get()) {
        // Made invisible first, so the fade-in starts from nothing.
        t->color.a = 0.0f;
        Base::Helpers::DOFadeAlpha(*t, 1.0f, 0.25f).SetDelay(0.25f);
    }
    Engine::Tween grow = Pop(TransformOf(weaponGroup), 1.25f);
    // With no weapon group there is no tween whose end could carry the show on, so the second page
    // is opened directly.
    if (!grow) {
        ShowSecondPage();
        co_return;
    }
    grow.SetEase(Engine::Ease::Linear).OnComplete([self] {
        VictoryController* v = self.Get();
        if (!v) return;
        Engine::GameObject* group = v->weaponGroup.Get();
        // A group that is inactive by now would fill unseen, so the show skips ahead.
        if (group && group->ActiveInHierarchy())
            v->WeaponProgressFill();
        else
            v->ShowSecondPage();
    });
}

// Animates between the two values taken in OnEnable, not the stored progress, which has already
// been raised. Going from 0.3 to 0.55 shrinks the cover from 0.7 to 0.45 while the label runs from
// 30 to 55.
void VictoryController::WeaponProgressFill() {
    VictoryFeedback::Sound(Ctx(), "NW_count_start");
    Engine::Handle<VictoryController> self(this);
    Ctx()
        .tweens
        .Float(percentage, destinationPercentage, 1.0f,
               [self](float v) {
                   VictoryController* c = self.Get();
                   if (!c) return;
                   if (Engine::Image* i = c->picture.Get()) i->fillAmount = 1.0f - v;
                   SetPercent(c->percentageText.Get(), v);
               })
        .SetTarget(this)
        .OnComplete([self] {
            VictoryController* v = self.Get();
            if (!v) return;
            VictoryFeedback::Sound(v->Ctx(), "NW_count_stop");
            // Below full, the second page follows by itself after a short pause. At full,
            // WeaponObtained waits for the player to answer on one of the claim buttons.
            if (v->destinationPercentage < 1.0f) {
                v->Ctx().tweens.DelayedCall(0.25f, [self] {
                    if (VictoryController* c = self.Get()) c->ShowSecondPage();
                });
                return;
            }
            v->WeaponObtained();
            VictoryFeedback::Sound(v->Ctx(), "NW_get");
        });
}

void VictoryController::WeaponObtained() {
    if (Engine::ParticleSystem* p = particleSystem.Get()) p->Play(true);
    if (Engine::Image* i = picture.Get()) i->GetGameObject().SetActive(false);
    if (Engine::Transform* t = victoryCircle.Get()) Engine::DOScale(*t, 1.0f, PopSeconds);
    if (Engine::Image* i = finalPicture.Get()) {
        // The final picture fades in from nothing while the old background is held opaque; that
        // one fades out only afterwards, so the place is not empty in between.
        i->color.a = 0.0f;
        Base::Helpers::DOFadeAlpha(*i, 1.0f, PopSeconds);
    }
    if (Engine::Image* i = pictureBG.Get()) {
        i->color.a = 1.0f;
        Base::Helpers::DOFadeAlpha(*i, 0.0f, PopSeconds).SetDelay(PopSeconds);
    }
    if (Engine::Text* t = percentageText.Get()) t->GetGameObject().SetActive(false);
    if (Engine::Image* i = premiumPicture.Get()) {
        i->GetGameObject().SetActive(true);
        Engine::DOScale(i->GetTransform(), 1.0f, PopSeconds);
    }
    // Each claim button tracks its answer and goes on to the second page.
    OnClick(loseIt, &VictoryController::TrackFreeClaim);
    OnClick(claimContinueButton, &VictoryController::TrackDeclinedClaim);
    // The advanced index (the level went up at the start of the show).
    LevelLoader* loader = LevelLoader::Loader.Get();
    // With the advanced index, levels labelled 1 to 3 give 1 to 3 here and offer only the free
    // claim; from the level labelled 4 on, the ad offer appears. The fallback adds one because the
    // member level was read before the raise.
    if ((loader ? loader->Level() : level + 1) < 4) {
        Pop(TransformOf(loseIt), 1.0f);
        return;
    }
    Bridge::TrackRewardedButtonShow("ad_rewarded_unlockWeapon");
    // The decline button starts a quarter of a second late, when the ad offer has finished popping
    // in.
    Pop(TransformOf(claimContinueButton), 0.875f, PopSeconds, PopSeconds);
    Engine::Handle<RewardedButton> rewarded = rewardedButton;
    if (Engine::Tween t = Pop(TransformOf(unlockNow), 1.0f)) {
        // The ad button becomes active only at full size. If there is no unlock object to pop, it
        // is not activated here.
        t.OnComplete([rewarded] {
            if (RewardedButton* b = rewarded.Get()) b->Activate();
        });
    }
}

// Adds a listener that calls a member function on tap. Each call adds another one, so wire a
// button once per action. An object without a Button component is passed over silently.
void VictoryController::OnClick(const Engine::Handle<Engine::GameObject>& button,
                                void (VictoryController::*action)()) {
    Engine::GameObject* go = button.Get();
    Engine::Button* b = go ? go->GetComponent<Engine::Button>() : nullptr;
    if (!b) return;
    Engine::Handle<VictoryController> self(this);
    // The handle is checked at the tap, so a panel that is gone is not called.
    b->onClick.AddListener(this, [self, action] {
        if (VictoryController* v = self.Get()) (v->*action)();
    });
}

// Gives the display name for the tracking calls. A prefix without an entry is returned as it is,
// and without a progression the name is empty.
std::string VictoryController::UnlockedWeaponName() const {
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    std::string prefix = progression ? progression->GetLastUnlockedWeapon() : std::string();
    if (auto* stands = Weapons::WeaponsControl::WeaponController::Instance.Get())
        if (auto it = stands->PrefixToNameDictionary.find(prefix); it != stands->PrefixToNameDictionary.end())
            return it->second;
    return prefix;
}

void VictoryController::TrackFreeClaim() {
    // The three answers to the weapon offer share this flag, so only the first one is tracked and
    // counted, whichever button it came from.
    if (_unlockAnswered) return;
    _unlockAnswered = true;
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    if (progression) {
        // The count is sent before it is raised, so it does not include this weapon: the first one
        // is sent with the count as it stood before.
        Bridge::TrackNewWeaponUnlock(UnlockedWeaponName(), progression->GetUnlockedRewardedWeaponsCount(),
                                     Platform::ZorvikItemSource::Free);
        progression->IncreaseRewardedWeaponCount();
    }
    VictoryFeedback::Sound(Ctx(), "Button");
    VictoryFeedback::LightHaptic(Ctx());
    ShowSecondPage();
}

void VictoryController::TrackDeclinedClaim() {
    if (_unlockAnswered) return;
    _unlockAnswered = true;
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    // A declined weapon is reported with the current count, which is not raised here.
    Bridge::TrackNewWeaponLoss(UnlockedWeaponName(),
                               progression ? progression->GetUnlockedRewardedWeaponsCount() : 0);
    VictoryFeedback::Sound(Ctx(), "Button");
    VictoryFeedback::LightHaptic(Ctx());
    ShowSecondPage();
}

void VictoryController::OnUnlockClick(bool wasWatched) {
    if (_unlockAnswered) return;
    _unlockAnswered = true;
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    if (progression) {
        Bridge::TrackNewWeaponUnlock(UnlockedWeaponName(), progression->GetUnlockedRewardedWeaponsCount(),
                                     Platform::ZorvikItemSource::Ads);
        progression->IncreaseRewardedWeaponCount();
    }
    VictoryFeedback::Sound(Ctx(), "Button");
    VictoryFeedback::LightHaptic(Ctx());
    adWasWatched = wasWatched;
    // Greedy: an unlock whose ad was not watched leaves the weapon after-locked (the weapon bar opens
    // it with an ad).
    if (Bridge::GreedyMode() && progression)
        progression->SetWeaponAfterLock(progression->GetLastUnlockedWeapon(), !wasWatched);
    ShowSecondPage();
}

void VictoryController::OnRewardedWatched(bool watched) {
    if (!watched) return;
    Engine::Image* cover = picture.Get();
    const float from = cover ? static_cast<float>(cover->fillAmount) : 0.0f;
    Engine::Handle<VictoryController> self(this);
    Ctx()
        .tweens
        .Float(from, 1.0f, 1.0f,
               [self](float v) {
                   VictoryController* c = self.Get();
                   if (!c) return;
                   if (Engine::Image* i = c->picture.Get()) i->fillAmount = v;
                   SetPercent(c->percentageText.Get(), v);
               })
        .SetEase(Engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self] {
            if (VictoryController* c = self.Get())
                if (Engine::ParticleSystem* p = c->particleSystem.Get()) p->Play(true);
        });
}

// --- the second page

void VictoryController::ShowSecondPage() {
    // Several paths lead here: the end of the fill, each claim answer and the skipped weapon step.
    // Only the first one starts the slide, so the page is built and its listeners are added once.
    if (_secondPageShown) return;
    _secondPageShown = true;
    // The weapon offer's ad button is turned off before its page slides away.
    if (RewardedButton* b = rewardedButton.Get()) b->Deactivate();
    SlideFirstPage();
}

void VictoryController::SlideFirstPage() {
    Engine::Transform* page = firstPage.Get();
    // Without a first page there is no slide to wait for, and the second page is built at once.
    if (!page) {
        BuildSecondPage();
        return;
    }
    // Off by a screen's width to the left: an overlay canvas's world unit is the screen's pixel.
    const float width = static_cast<float>(Ctx().app.ScreenWidth());
    Engine::Handle<VictoryController> self(this);
    // On a screen 1080 wide, a page at x 540 ends at -540. Building waits for the slide's end, so
    // the pops do not play over the old page.
    Engine::DOMoveX(*page, page->Position().x - width, PopSeconds).OnComplete([self] {
        if (VictoryController* v = self.Get()) v->BuildSecondPage();
    });
}

void VictoryController::BuildSecondPage() {
    if (Engine::Text* label = LevelLabel.Get()) {
        Engine::DOScale(label->GetTransform(), 2.1f, PopSeconds);
        Engine::Transform& t = label->GetTransform();
        t.SetSiblingIndex(t.GetSiblingIndex() + 2);
    }
    if (Engine::Tween t = Pop(TransformOf(LevelVictory), 1.0f)) {
        // Captures the context and not the panel, so the sound does not depend on the panel still
        // being there; the context has to outlive the tween.
        Engine::Context* ctx = &Ctx();
        t.OnComplete([ctx] { VictoryFeedback::Sound(*ctx, "Complete"); });
    }
    if (Engine::Tween t = Pop(TransformOf(starGroup), 1.0f, 0.15f, 0.05f)) {
        Engine::Handle<VictoryController> self(this);
        // The fills are emptied now, while the group is still at zero scale, so no full star is
        // seen before the count. Each star's fill is the image on its first child.
        for (const auto& star : stars) {
            Engine::GameObject* go = star.Get();
            Engine::Transform* child = go ? go->GetTransform().GetChild(0) : nullptr;
            if (auto* fill = child ? child->GetGameObject().GetComponent<Engine::Image>() : nullptr)
                fill->fillAmount = 0.0f;
        }
        // The filling starts when the group has reached full size.
        t.OnComplete([self] {
            VictoryController* v = self.Get();
            if (!v) return;
            // One star after another, each filling in 0.15 s.
            const int count = std::min(v->_lives, static_cast<int>(v->stars.size()));
            // The count is the lives read in OnEnable, limited to the star objects present, so the
            // stars match the multiplier behind the prize.
            for (int i = 0; i < count; ++i) {
                Engine::GameObject* go = v->stars[static_cast<std::size_t>(i)].Get();
                Engine::Transform* child = go ? go->GetTransform().GetChild(0) : nullptr;
                auto* fill = child ? child->GetGameObject().GetComponent<Engine::Image>() : nullptr;
                if (!fill) continue;
                Engine::Handle<Engine::Image> image(fill);
                // With three lives the fills start at 0, 0.15 and 0.3 s, each as the one before it
                // ends.
                v->Ctx()
                    .tweens
                    .Float(0.0f, 1.0f, 0.15f,
                           [image](float a) {
                               if (Engine::Image* f = image.Get()) f->fillAmount = a;
                           })
                    .SetDelay(0.15f * static_cast<float>(i))
                    .SetTarget(fill);
            }
        });
    }
    ChooseExit();
    Pop(TransformOf(goldBg), 1.0f);
    Pop(TransformOf(goldGroup), 1.0f, PopSeconds, 0.075f);
    if (Engine::Transform* page = secondPage.Get()) page->GetGameObject().SetActive(true);
}

// Picks one of three endings, in this order: the spin after a boss or special level, the
// double-money ad, or a plain continue that may be replaced by the next biome's button. Each
// condition is tested only if the ones before it failed, so the offers do not appear together.
void VictoryController::ChooseExit() {
    LevelLoader* loader = LevelLoader::Loader.Get();
    const auto selected = loader ? loader->SelectedLevel() : nullptr;
    // Both branches give the raised index, since the member level still holds the value from
    // before the raise.
    const int index = loader ? loader->Level() : level + 1;
    Engine::Handle<VictoryController> self(this);
    if (Bridge::SpinIsEnabled() && selected && (selected->isBossLevel || selected->isSpecialLevel)) {
        Engine::Handle<SpinController> spinner = spinController;
        Engine::Handle<Engine::GameObject> gold = spinGoldButton;
        const float prize = static_cast<float>(goldValue);
        Engine::Tween shown = Pop(TransformOf(spin), 1.0f);
        // Starts the swing with the single prize as its base and brings in the gold button. The
        // pulse to 1.1 begins only after the pop to 1, because both scale the same transform and
        // would fight over it.
        auto start = [spinner, gold, prize] {
            if (SpinController* s = spinner.Get()) s->Spin(prize);
            if (Engine::GameObject* g = gold.Get()) {
                Engine::Handle<Engine::Transform> t(&g->GetTransform());
                Engine::DOScale(g->GetTransform(), 1.0f, PopSeconds).OnComplete([t] {
                    if (Engine::Transform* b = t.Get())
                        Engine::DOScale(*b, 1.1f, 0.75f).SetLoops(-1, Engine::LoopType::Yoyo);
                });
            }
        };
        // With nothing to pop there is no completion to wait for, so the spin starts at once.
        if (shown)
            shown.OnComplete(start);
        else
            start();
        Pop(TransformOf(spinSkipButton), 1.0f);
        OnClick(spinSkipButton, &VictoryController::SkipOffer);
    } else if (Bridge::MoreAds() && index + 1 > 4) {
        // The condition means an index of at least 4, so this offer begins with the level labelled
        // 4, as the weapon's ad offer does.
        Engine::Handle<RewardedButton> offer = doubleMoney;
        if (Engine::Tween t = Pop(TransformOf(doubleMoney), 1.0f)) {
            t.OnComplete([offer] {
                if (RewardedButton* b = offer.Get()) b->Activate();
            });
        }
        // The way to decline starts to appear a second after the offer.
        Pop(TransformOf(doubleSkipButton), 1.0f, PopSeconds, 1.0f);
        OnClick(doubleSkipButton, &VictoryController::SkipOffer);
    } else {
        // The raised index equals the label of the level just won, so the levels labelled 5, 10
        // and 15 lead to the biome button, and 4 or 6 do not.
        const bool plain = !Bridge::ExtendedEdition() || index % 5 != 0;
        if (plain) {
            Pop(TransformOf(continueButton), 1.0f);
        } else {
            if (NextBiomButton* next = nextBiomButton.Get()) next->ShowButton();
            // The plain way on follows two seconds after the biome offer.
            Pop(TransformOf(continueAfterSkip), 1.0f, PopSeconds, 2.0f);
        }
        // A restart is offered only while a star is missing, and not beside the biome button.
        if (_lives <= 2 && plain) {
            Pop(TransformOf(restartButton), 1.0f);
            OnClick(restartButton, &VictoryController::TrackRestartAfterComplete);
        }
    }
    // Wired in all three cases, though the button is popped in only in the plain one. NextLevel
    // itself pays nothing: the prize comes from an EarnGold call made before it.
    OnClick(continueButton, &VictoryController::NextLevel);
}

void VictoryController::TrackRestartAfterComplete() {
    // Only marks the level's status; the restart itself is done by Restart.
    Bridge::SetCurrentLevelStatusAsRestartAfterComplete();
}

// --- the ways out

bool VictoryController::TakeExit() {
    // The flag is not cleared again in this class, so a caller that gets true has to finish the
    // job by loading or restarting; each later caller gets false.
    if (_left) return false;
    _left = true;
    return true;
}

void VictoryController::Pay(int amount, const char* source) {
    if (_prizePaid) return;
    // Set before the loader and the amount are checked, so a call that pays nothing still uses up
    // the one payment.
    _prizePaid = true;
    if (LevelLoader* loader = LevelLoader::Loader.Get(); loader && amount > 0)
        loader->Money().EarnMoney(amount, source);
}

void VictoryController::LoadNextLevel(bool showAd) {
    // A second guard besides TakeExit: it keeps one sound and one load even if a caller comes here
    // without taking the exit.
    if (nextLevelIsLoading) return;
    nextLevelIsLoading = true;
    VictoryFeedback::Sound(Ctx(), "Button");
    if (LevelLoader* loader = LevelLoader::Loader.Get()) loader->LoadNext(showAd);
}

void VictoryController::NextLevel() {
    // Refused once another way out has been taken, for instance when a tap follows an ad result.
    if (!TakeExit()) return;
    LoadNextLevel(true);
}

void VictoryController::EarnGold(bool doubleX) {
    // The prize of the way out being taken: nothing once the panel has left by another way.
    if (_left || _prizePaid) return;
    // Changes the stored prize itself: 150 becomes 300 and stays so. The guard above keeps a
    // second call from doubling it again.
    if (doubleX) goldValue *= 2;
    Pay(goldValue, LevelsData::Money::MoneyEarnLevelPrize);
}

// Takes the exit before paying, which works because Pay, unlike EarnGold, does not look at _left.
// A prize of 150 pays 300 after a watched ad and 150 otherwise, and the next level loads in both
// cases.
void VictoryController::ClaimDoubleMoney(bool watched) {
    if (!TakeExit()) return;
    if (watched)
        Pay(2 * goldValue, LevelsData::Money::MoneyEarnLevelDoublePrize);
    else
        Pay(goldValue, LevelsData::Money::MoneyEarnLevelPrize);
    LoadNextLevel(true);
}

void VictoryController::SkipOffer() {
    if (!TakeExit()) return;
    // Declining the offer still pays the single prize.
    Pay(goldValue, LevelsData::Money::MoneyEarnLevelPrize);
    LoadNextLevel(true);
}

void VictoryController::RewardedClick() {
    VictoryFeedback::Sound(Ctx(), "Button");
    if (Engine::GameObject* g = spinGoldButton.Get()) g->SetActive(false);
}

void VictoryController::Restart() {
    if (!TakeExit()) return;
    // The button is disabled at once, as the restart itself waits for the interstitial to finish.
    if (Engine::GameObject* go = restartButton.Get())
        if (auto* b = go->GetComponent<Engine::Button>()) b->interactable = false;
    Engine::Handle<VictoryController> self(this);
    // The rest runs in the callback, possibly much later, so the panel and the loader are looked
    // up again there.
    Bridge::ShowInterstitial([self] {
        VictoryController* v = self.Get();
        if (!v) return;
        LevelLoader* loader = LevelLoader::Loader.Get();
        if (loader && !loader->IsBonusLevel) {
            // Exactly the progress from before this victory, and only when this victory raised it.
            if (v->_progressRaised && v->currentWeapon) {
                // Writes the remembered value back instead of subtracting the step: progress that
                // went from 0.8 to full returns to 0.8.
                Weapons::WeaponKeys(*v->Ctx().store)
                    .WriteUnlockProgress(v->currentWeapon->prefix, v->_progressBefore);
                v->_progressRaised = false;
            }
            // Takes back the raise made at the start of the show, so the restart replays the level
            // just won.
            loader->UnLevelUp();
        }
        // Comes last, so the level and the weapon progress are already put back when the scene
        // resets.
        if (UIController* hud = UIController::Instance.Get()) hud->ResetScene();
    });
}

} // namespace UI::VictoryUI
