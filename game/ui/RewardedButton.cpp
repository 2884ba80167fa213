/*
 * Runs a button that offers a rewarded ad and follows the ad's availability. While active,
 * LateUpdate polls the bridge each frame and locks or unlocks the button; a click ends the active
 * state, shows the ad and passes the outcome to the listeners. Activate must be called again
 * before polling resumes.
 */
#include "game/ui/RewardedButton.h"

#include "engine/core/GameObject.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"

namespace UI {

namespace Bridge = ZorvikBridge;

void RewardedButton::Activate() {
    _active = true;
    // Collected afresh on each activation, so tinting covers the graphics that exist now.
    _elements.clear();
    std::vector<Engine::Graphic*> graphics;
    GetGameObject().GetComponentsInChildren<Engine::Graphic>(graphics, true);
    for (Engine::Graphic* g : graphics)
        _elements.emplace_back(g);
    if (trackButtonOnActivate) Bridge::ZorvikBridge::TrackRewardedButtonShow(adPlace.adPlaceName);
    if (pulseAnimation) {
        // Ends an earlier pulse first, so activating twice does not leave two running on one
        // transform.
        KillPulse();
        _pulseAnimation = Base::Helpers::DOLoopedPulse(GetTransform());
    }
}

void RewardedButton::Deactivate() {
    _active = false;
    if (pulseAnimation) KillPulse();
}

void RewardedButton::AddListener(std::function<void(bool)> callback) {
    // Keeping the ids lets RemoveAllListeners take off just the callbacks added here; those
    // attached to the event by other means stay.
    runtimeListeners.push_back(OnRewordedButtonClicked.AddListener(std::move(callback)));
}

void RewardedButton::RemoveAllListeners() {
    for (Engine::ListenerId id : runtimeListeners)
        OnRewordedButtonClicked.RemoveListener(id);
    runtimeListeners.clear();
}

void RewardedButton::OnButtonClick() {
    if (_locked || _noConnection) return;
    // Stops the polling, so the lock state stays as it is while the ad is on screen.
    _active = false;
    KillPulse();
    Engine::Handle<RewardedButton> self(this);
    Bridge::ZorvikBridge::ShowRewarded(adPlace.adPlaceName, [self](bool watched) {
        // The button may be destroyed before the ad ends; the result is then dropped.
        if (RewardedButton* b = self.Get()) b->OnRewordedButtonClicked.Invoke(watched);
    });
}

void RewardedButton::LateUpdate() {
    if (!_active) return;
    if (!Bridge::ZorvikBridge::IsRewardedAvailable(adPlace.adPlaceName)) {
        Lock();
        // Runs after Lock because Lock shows the loading indicator, which a lost connection must
        // then replace. Offline, the button shows loading and then the no-connection notice; when
        // the network returns without an ad it goes back to loading, and once an ad is available
        // Unlock hides both.
        OnReceiveNetworkStatus(Bridge::ZorvikBridge::IsInternetReachable());
    } else if (_locked) {
        Unlock();
    }
}

void RewardedButton::Lock() {
    // LateUpdate calls this every frame without an ad, so the work is done only on the first.
    if (_locked) return;
    if (pulseAnimation) KillPulse();
    if (Engine::Button* b = button.Get()) b->interactable = false;
    SetElementsColor(LockedColor);
    ShowLoading();
    _locked = true;
}

void RewardedButton::OnReceiveNetworkStatus(bool isAvailable) {
    _noConnection = !isAvailable;
    if (_noConnection)
        ShowNoConnection();
    else if (_locked)
        ShowLoading();
    _startLocalConnectionCheck = false;
}

void RewardedButton::Unlock() {
    _locked = false;
    if (Engine::GameObject* d = loadingDomain.Get()) d->SetActive(false);
    if (Engine::GameObject* d = lostConnectionDomain.Get()) d->SetActive(false);
    if (Engine::Button* b = button.Get()) b->interactable = true;
    SetElementsColor(Engine::Color::White());
    // Must be cleared here: LateUpdate skips the network check once an ad is available, and a
    // leftover true would make OnButtonClick ignore clicks.
    _noConnection = false;
    if (pulseAnimation) {
        KillPulse();
        _pulseAnimation = Base::Helpers::DOLoopedPulse(GetTransform());
    }
}

void RewardedButton::KillPulse() {
    // Completing an endless pulse ends it at the end of its loop: the button rests at its own scale.
    _pulseAnimation.Kill(true);
    _pulseAnimation = Engine::Sequence();
}

void RewardedButton::SetElementsColor(Engine::Color color) {
    // Handles, because a child graphic may have been destroyed since Activate collected it.
    for (auto& h : _elements)
        if (Engine::Graphic* g = h.Get()) g->color = color;
}

void RewardedButton::ShowLoading() {
    if (Engine::GameObject* d = loadingDomain.Get()) d->SetActive(true);
    if (Engine::GameObject* d = lostConnectionDomain.Get()) d->SetActive(false);
}

void RewardedButton::ShowNoConnection() {
    // With the notice switched off, the loading indicator stays up while offline.
    if (!showNoConnectionText) return;
    if (Engine::GameObject* d = loadingDomain.Get()) d->SetActive(false);
    if (Engine::GameObject* d = lostConnectionDomain.Get()) d->SetActive(true);
}

} // namespace UI
