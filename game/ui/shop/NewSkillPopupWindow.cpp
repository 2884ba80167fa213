/*
 * Grants skill uses at a level's opening and runs one popup that announces a skill. Decide takes
 * effect once, from WillBeShown or Start, whichever comes first: it writes the counts and hands
 * the last granted skill to Present, which sets the picture, stores the popup key and raises the
 * flag that WillBeShown returns. ShowNewPopup reaches Present from the counts already stored. Show
 * fades the parts in and Hide fades them out, with m_visible as the gate that stops a second close
 * and a late claim button.
 */
#include "game/ui/shop/NewSkillPopupWindow.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/skills/SkillButton.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/shop/PopupMotion.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace UI {

namespace {
constexpr float FadeSeconds = 0.25f;
constexpr float BackgroundAlpha = 0.85f;
constexpr float PopupAlpha = 0.95f;
// Counted in seconds from Show: the claim button starts to fade in at 0.75 and is opaque at 0.75 +
// 0.5 = 1.25.
constexpr float ClaimDelay = 0.75f;
constexpr float ClaimFadeSeconds = 0.5f;

using Skills::SkillButton;
} // namespace

void NewSkillPopupWindow::Fields(Engine::FieldTable<NewSkillPopupWindow>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("background", &NewSkillPopupWindow::background)
        .Field("popup", &NewSkillPopupWindow::popup)
        .Field("claimBtn", &NewSkillPopupWindow::claimBtn)
        .Field("adClaimButton", &NewSkillPopupWindow::adClaimButton)
        .Field("claimBtnText", &NewSkillPopupWindow::claimBtnText)
        .Field("continueButton", &NewSkillPopupWindow::continueButton)
        .Field("skills", &NewSkillPopupWindow::skills)
        .Field("onHidden", &NewSkillPopupWindow::onHidden)
        .Field("keysAndValues", &NewSkillPopupWindow::keysAndValues)
        .Method("RewardedHide", &NewSkillPopupWindow::RewardedHide)
        .Method("ShowNewPopup", &NewSkillPopupWindow::ShowNewPopup);
}

bool NewSkillPopupWindow::WillBeShown() {
    Decide();
    return m_willBeShown;
}

void NewSkillPopupWindow::Decide() {
    if (_decided) return;
    // Set before the level is looked up, so a call made with no loader or no selected level also
    // uses up the single decision.
    _decided = true;
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    const auto& level = loader ? loader->SelectedLevel() : nullptr;
    if (!level) return;
    std::vector<std::string> granted;
    for (auto [skill, on] : {std::pair{"meteor", level->meteorSkill}, std::pair{"zap", level->zapSkill},
                             std::pair{"freeze", level->freezeSkill}, std::pair{"boost", level->boostSkill},
                             std::pair{"hex", level->hexSkill}, std::pair{"totem", level->totemSkill}})
        if (on) granted.emplace_back(skill);
    Engine::PreferencesStore& store = *Ctx().store;
    const bool extended = ZorvikBridge::ZorvikBridge::ExtendedEdition();
    // A stored zap count of 2 with 3 uses in keysAndValues becomes 5. A granted skill with no
    // entry adds 0, but its key is still created when absent, and ShowNewPopup takes the presence
    // of that key as unlocked.
    for (const std::string& skill : granted) {
        const std::string key = SkillButton::CountKey(skill);
        const auto uses = keysAndValues.find(skill);
        const int add = uses != keysAndValues.end() ? uses->second : 0;
        if (!extended || !store.HasKey(key)) {
            // The count saturates instead of wrapping on a store that held a huge count.
            const long long sum = static_cast<long long>(store.GetInt(key, 0)) + add;
            // The lower bound matters too: a stored -5 with 3 added uses is written as 0, not -2.
            store.SetInt(key,
                         static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
        }
        store.Save();
    }
    if (granted.empty()) return;
    // The order is that of the list above: with zap and hex both granted, hex is presented.
    m_name = granted.back();
    // A skill presented in an earlier run has had its uses added by the loop above, but
    // m_willBeShown stays false.
    if (store.HasKey(PopupKey(m_name))) return;
    Present(m_name);
}

void NewSkillPopupWindow::ShowNewPopup() {
    // Makes a later WillBeShown or Start keep the choice made here instead of running Decide over
    // it.
    _decided = true;
    const Engine::PreferencesStore& store = *Ctx().store;
    std::string chosen;
    // The loop goes on after a match, so the last in key order wins: with freeze and zap both
    // waiting, zap is chosen and freeze still has no popup key for a later call.
    for (const auto& [skill, sprite] : skills)
        if (store.HasKey(SkillButton::CountKey(skill)) && !store.HasKey(PopupKey(skill))) chosen = skill;
    // Clears a true left by an earlier Present, so a caller that asks WillBeShown next does not
    // queue the popup for a skill already presented.
    if (chosen.empty()) {
        m_willBeShown = false;
        return;
    }
    m_name = chosen;
    Present(chosen);
}

void NewSkillPopupWindow::Present(const std::string& skill) {
    if (auto it = skills.find(skill); it != skills.end()) {
        if (Engine::Image* picture = popup.Get()) picture->sprite = it->second;
    } else {
        // A missing picture does not stop the popup; it opens with the sprite it already had.
        Ctx().log.Warning("NewSkillPopupWindow: no picture of the skill \"{0}\"", skill);
    }
    Ctx().log.Info("[NewSkillPopupWindow] Showing {0} popup", skill);
    m_willBeShown = true;
    Ctx().store->SetString(PopupKey(skill), "show");
    Ctx().store->Save();
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // Present can run more than once on one object, from Decide and then from ShowNewPopup.
    // Without _startAdded the listener would be added each time and closing the popup would call
    // StartGame repeatedly.
    if (loader && loader->IsSpecialLevelSelected() && !_startAdded) {
        _startAdded = true;
        onHidden.AddListener(this, [] {
            if (auto* weapons = Weapons::WeaponsControl::WeaponController::Instance.Get())
                weapons->StartGame();
        });
    }
}

void NewSkillPopupWindow::Show() {
    m_visible = true;
    PopupMotion::Sound(*this, "Popup");
    PopupMotion::Fade(background.Get(), BackgroundAlpha, FadeSeconds);
    PopupMotion::Fade(popup.Get(), PopupAlpha, FadeSeconds);
    // The delayed call may run after the window is destroyed or closed, so it holds a handle and
    // checks m_visible; otherwise the claim button could appear on a popup that is already fading
    // out.
    Engine::Handle<NewSkillPopupWindow> self(this);
    Ctx().tweens.DelayedCall(ClaimDelay, [self] {
        NewSkillPopupWindow* w = self.Get();
        if (!w || !w->m_visible) return;
        if (Engine::Image* claim = w->claimBtn.Get()) {
            claim->GetGameObject().SetActive(true);
            PopupMotion::Fade(claim, 1.0f, ClaimFadeSeconds);
        }
        PopupMotion::Fade(w->claimBtnText.Get(), 1.0f, ClaimFadeSeconds);
    });
    PregameWindow::Show();
}

void NewSkillPopupWindow::Hide() {
    // A double tap on a claim button closes it once.
    if (!m_visible) return;
    // Cleared before the listeners run, so a Hide called from onHidden returns at once.
    m_visible = false;
    PopupMotion::Sound(*this, "Button");
    PopupMotion::Fade(background.Get(), 0.0f, FadeSeconds);
    PopupMotion::Fade(popup.Get(), 0.0f, FadeSeconds);
    // Runs as the fades begin, not when they end, so on a special level StartGame is called while
    // the popup is still fading.
    onHidden.Invoke();
    PopupMotion::Fade(claimBtn.Get(), 0.0f, FadeSeconds);
    if (Engine::Text* label = claimBtnText.Get()) {
        Engine::Handle<Engine::Image> claim = claimBtn;
        Base::Helpers::DOFadeAlpha(*label, 0.0f, FadeSeconds).OnComplete([claim] {
            if (Engine::Image* c = claim.Get()) c->GetGameObject().SetActive(false);
        });
    }
    // The casts bring the text and the image to their common base, so one loop serves both; either
    // may be unset.
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(continueButton.Get()),
                               static_cast<Engine::Graphic*>(adClaimButton.Get())}) {
        if (!g) continue;
        PopupMotion::Fade(g, 0.0f, FadeSeconds);
        g->GetGameObject().SetActive(false);
    }
    PopupMotion::LightHaptic(*this);
    PregameWindow::Hide();
    // Comes after the base Hide, so the object ends up active whatever state that call leaves it
    // in.
    GetGameObject().SetActive(true);
}

void NewSkillPopupWindow::RewardedHide() {
    if (!m_visible || _adRequested) return;
    // Not reset afterwards, so one popup object asks for one ad at most, and further presses while
    // it plays do nothing.
    _adRequested = true;
    Engine::Handle<NewSkillPopupWindow> self(this);
    // The result may arrive when the window is gone, hence the handle. If another button closed
    // the popup meanwhile, Hide returns on its own m_visible check.
    ZorvikBridge::ZorvikBridge::ShowRewarded(Place, [self](bool) {
        if (NewSkillPopupWindow* w = self.Get()) w->Hide();
    });
}

} // namespace UI
