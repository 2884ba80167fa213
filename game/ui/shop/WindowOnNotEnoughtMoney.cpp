/*
 * Opens a window for a weapon button, waits for the ad result and upgrades that weapon if the ad
 * was watched. Awake publishes the instance and connects the rewarded button; Show(caller)
 * remembers the weapon and opens the window; OnAdClick closes it before upgrading. Opening,
 * closing and ad results check m_showed, so a call out of turn is ignored.
 */
#include "game/ui/shop/WindowOnNotEnoughtMoney.h"

#include "engine/core/GameObject.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedExpansions.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI {

void WindowOnNotEnoughtMoney::Fields(Engine::FieldTable<WindowOnNotEnoughtMoney>& t) {
    // Show is overloaded, so the cast picks the form without arguments for binding by name.
    t.Field("uiController", &WindowOnNotEnoughtMoney::uiController)
        .Field("rewardedButton", &WindowOnNotEnoughtMoney::rewardedButton)
        .Method("Show", static_cast<void (WindowOnNotEnoughtMoney::*)()>(&WindowOnNotEnoughtMoney::Show))
        .Method("Hide", &WindowOnNotEnoughtMoney::Hide)
        .Method("OnAdClick", &WindowOnNotEnoughtMoney::OnAdClick);
}

WeaponButton* WindowOnNotEnoughtMoney::Caller() const {
    return _caller.Get();
}

void WindowOnNotEnoughtMoney::Awake() {
    Instance = this;
    // A button set in the fields wins; the search is only a fallback.
    if (!rewardedButton) rewardedButton = RewardedExpansions::FindRewardedButton(GetTransform());
    if (RewardedButton* b = rewardedButton.Get()) {
        if (b->adPlace.adPlaceName.empty()) b->SetupAdPlaceName(std::string(Place));
        Engine::Handle<WindowOnNotEnoughtMoney> self(this);
        b->AddListener([self](bool watched) {
            if (WindowOnNotEnoughtMoney* w = self.Get()) w->OnAdClick(watched);
        });
    }
}

void WindowOnNotEnoughtMoney::OnDestroy() {
    // Clears the shared handle only if it still points here, so a newer window's registration
    // survives.
    if (Instance.Get() == this) Instance.Reset();
}

void WindowOnNotEnoughtMoney::Show(WeaponButton& caller) {
    // While shown for one weapon, another weapon's refusal does not take the window over.
    if (m_showed) return;
    _caller = &caller;
    Show();
}

void WindowOnNotEnoughtMoney::Show() {
    if (m_showed) return;
    if (RewardedButton* b = rewardedButton.Get()) b->Activate();
    PopupMotion::Sound(*this, "Popup");
    m_showed = true;
    PopupMotion::Dim(true);
    PopupMotion::PopIn(GetTransform());
    PopupMotion::TrackRewardedButtonShow(Place);
}

void WindowOnNotEnoughtMoney::OnAdClick(bool isWatched) {
    // One result per showing: a second press of the rewarded button pays nothing.
    if (!m_showed) return;
    // Hide clears m_showed, so a second result stops at the check above.
    Hide();
    WeaponButton* caller = _caller.Get();
    _caller.Reset();
    // The caller may be gone or at its top level by the time the ad ends; then nothing is
    // upgraded.
    if (isWatched && caller && !caller->IsMaxLevel()) caller->UpgradeWeaponWithoutMoney();
}

void WindowOnNotEnoughtMoney::Hide() {
    if (!m_showed) return;
    m_showed = false;
    if (RewardedButton* b = rewardedButton.Get()) b->Deactivate();
    PopupMotion::Undim();
    PopupMotion::PopOut(GetTransform());
}

} // namespace UI
