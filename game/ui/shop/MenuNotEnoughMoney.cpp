/*
 * Shows a popup that trades one watched ad for the next perk unlock, then closes. Awake takes the
 * rewarded button and routes its result to OnAdClick, which calls the caller set through SetCaller
 * and then Hide. _shown ties these together: Show sets it, and Hide and OnAdClick do nothing
 * without it.
 */
#include "game/ui/shop/MenuNotEnoughMoney.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/PerkButtonController.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI {

namespace {
constexpr float FadeSeconds = 0.25f;
}

void MenuNotEnoughMoney::Fields(Engine::FieldTable<MenuNotEnoughMoney>& t) {
    t.Field("button", &MenuNotEnoughMoney::button)
        .Field("menuFaded", &MenuNotEnoughMoney::menuFaded)
        .Method("Show", &MenuNotEnoughMoney::Show)
        .Method("Hide", &MenuNotEnoughMoney::Hide)
        .Method("OnAdClick", &MenuNotEnoughMoney::OnAdClick);
}

void MenuNotEnoughMoney::Awake() {
    Engine::Handle<MenuNotEnoughMoney> self(this);
    _rewardedButton = PopupMotion::TakeRewardedButton(*this, Place, [self](bool watched) {
        if (MenuNotEnoughMoney* w = self.Get()) w->OnAdClick(watched);
    });
}

void MenuNotEnoughMoney::StopPulse() {
    // Killed before the scale is reset, or a running pulse could overwrite the reset.
    m_pulse.Kill();
    if (Engine::Button* b = button.Get()) b->GetTransform().SetLocalScale(Engine::Vector3::One());
}

void MenuNotEnoughMoney::Show() {
    _shown = true;
    PopupMotion::Sound(*this, "Popup");
    StopPulse();
    if (RewardedButton* b = _rewardedButton.Get()) b->Activate();
    PopupMotion::PopIn(GetTransform());
    PopupMotion::Fade(menuFaded.Get(), FadedAlpha, FadeSeconds);
}

void MenuNotEnoughMoney::OnAdClick(bool isWatched) {
    // A result that comes after closing is dropped, so one showing cannot unlock twice.
    if (!_shown) return;
    MainMenu::PerkButtonController* caller = m_caller.Get();
    // An unwatched ad or a missing caller unlocks nothing, but the popup still closes.
    if (isWatched && caller) caller->UnlockNext();
    Hide();
}

void MenuNotEnoughMoney::Hide() {
    if (!_shown) return;
    _shown = false;
    PopupMotion::Sound(*this, "Button");
    StopPulse();
    if (RewardedButton* b = _rewardedButton.Get()) b->Deactivate();
    PopupMotion::PopOut(GetTransform());
    PopupMotion::Fade(menuFaded.Get(), 0.0f, FadeSeconds);
}

} // namespace UI
