/*
 * Shows a popup one time per stored profile, with a claim button that appears later than the rest.
 * Awake decides and then deactivates the object; Show activates it again, stores the key that
 * rules out later showings, and schedules the claim button. Any ad result leads to Hide, which
 * fades the parts out and passes on to the base class. The flag m_visible links these steps: it
 * guards Hide and cancels the late appearance.
 */
#include "game/ui/shop/ThirdWeaponPlacePopup.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI {

namespace {
constexpr float FadeSeconds = 0.25f;
constexpr float ClaimDelay = 0.75f;
constexpr float ClaimFadeSeconds = 0.5f;
constexpr float BgAlpha = 0.75f;
} // namespace

void ThirdWeaponPlacePopup::Fields(Engine::FieldTable<ThirdWeaponPlacePopup>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("bg", &ThirdWeaponPlacePopup::bg)
        .Field("popup", &ThirdWeaponPlacePopup::popup)
        .Field("claimBtn", &ThirdWeaponPlacePopup::claimBtn)
        .Field("continueBtn", &ThirdWeaponPlacePopup::continueBtn)
        .Method("OnAdClick", &ThirdWeaponPlacePopup::OnAdClick);
}

void ThirdWeaponPlacePopup::Awake() {
    NeedToDisableOnHide = true;
    // Decided before the object is deactivated, so the rewarded button and the answer for
    // WillBeShown do not depend on a later Start.
    Decide();
    GetGameObject().SetActive(false);
}

bool ThirdWeaponPlacePopup::WillBeShown() {
    Decide();
    return m_willBeShown;
}

void ThirdWeaponPlacePopup::Decide() {
    if (_decided) return;
    _decided = true;
    Engine::Handle<ThirdWeaponPlacePopup> self(this);
    _rewardedButton = PopupMotion::TakeRewardedButton(*this, Place, [self](bool watched) {
        if (ThirdWeaponPlacePopup* w = self.Get()) w->OnAdClick(watched);
    });
    // The presence of the key counts, not its value. The answer is kept for this window's
    // lifetime, so the key written by Show does not change it.
    m_willBeShown = !Ctx().store->HasKey(ShownKey);
}

void ThirdWeaponPlacePopup::Show() {
    m_visible = true;
    // It does not raise OnShowed, but it is the queue's window on screen until its Hide.
    MarkShown();
    GetGameObject().SetActive(true);
    if (RewardedButton* b = _rewardedButton.Get()) b->Activate();
    PopupMotion::Fade(bg.Get(), BgAlpha, FadeSeconds);
    PopupMotion::Fade(popup.Get(), 1.0f, FadeSeconds);
    PopupMotion::PopIn(GetTransform());
    Engine::Handle<Engine::Image> claim = claimBtn;
    Engine::Handle<Engine::Text> label = continueBtn;
    Engine::Handle<ThirdWeaponPlacePopup> self(this);
    Ctx().tweens.DelayedCall(ClaimDelay, [self, claim, label] {
        // A popup closed within the first 0.75 s must not bring its claim button back. Otherwise
        // the button starts its fade at 0.75 s and is fully visible at 1.25 s.
        if (!self || !self->m_visible) return;
        if (Engine::Image* c = claim.Get()) {
            c->GetGameObject().SetActive(true);
            PopupMotion::Fade(c, 1.0f, ClaimFadeSeconds);
        }
        PopupMotion::Fade(label.Get(), 1.0f, ClaimFadeSeconds);
    });
    // Saved on showing rather than on the ad result, so a player who quits with the popup open
    // does not see it again.
    Ctx().store->SetString(ShownKey, "complete");
    Ctx().store->Save();
    PopupMotion::TrackRewardedButtonShow(Place);
}

// The result is ignored: nothing is paid here, and a watched and an unwatched ad both just close
// the popup.
void ThirdWeaponPlacePopup::OnAdClick(bool) {
    Hide();
}

void ThirdWeaponPlacePopup::Hide() {
    if (!m_visible) return;
    m_visible = false;
    if (RewardedButton* b = _rewardedButton.Get()) b->Deactivate();
    PopupMotion::Sound(*this, "Button");
    PopupMotion::Fade(bg.Get(), 0.0f, FadeSeconds);
    PopupMotion::Fade(popup.Get(), 0.0f, FadeSeconds);
    PopupMotion::Fade(continueBtn.Get(), 0.0f, FadeSeconds);
    if (Engine::Image* c = claimBtn.Get()) {
        Engine::Handle<Engine::Image> claim = c;
        // Deactivated only when the 0.25 s fade has ended, since doing it at once would cut the
        // fade off. The handle covers an image destroyed in the meantime.
        Base::Helpers::DOFadeAlpha(*c, 0.0f, FadeSeconds).OnComplete([claim] {
            if (Engine::Image* i = claim.Get()) i->GetGameObject().SetActive(false);
        });
    }
    PopupMotion::PopOut(GetTransform());
    PopupMotion::LightHaptic(*this);
    PregameWindow::Hide();
}

} // namespace UI
