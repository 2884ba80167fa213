#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ZorvikAdPlace.h"

#include <functional>
#include <string>
#include <vector>

namespace UI {

// A button that plays the rewarded ad of its placement. Idle until Activate; then, after all frame
// updates, it follows ad availability: with no ad it is locked (grey, not interactable, the loading
// indicator shown, or the no-connection indicator when the device is offline and the button uses
// it); with an ad it is unlocked (white, interactable, pulsing when configured). A click while
// unlocked shows the ad, goes idle, and raises OnRewordedButtonClicked with the watched flag when
// the ad closes. Availability is not checked again at the click.
class RewardedButton : public Engine::Component {
public:
    static constexpr Engine::Color LockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    ZorvikBridge::ZorvikAdPlace adPlace;
    bool pulseAnimation = false;
    bool showNoConnectionText = false;
    // Activation reports the offer to analytics.
    bool trackButtonOnActivate = false;
    // Raised with the watched flag when the ad closes.
    Engine::EventList<bool> OnRewordedButtonClicked;
    Engine::Handle<Engine::GameObject> loadingDomain;
    Engine::Handle<Engine::GameObject> lostConnectionDomain;
    Engine::Handle<Engine::Button> button;

    void Activate();
    void Deactivate();
    void SetupAdPlaceName(const std::string& name) { adPlace.adPlaceName = name; }
    // Run-time listeners; RemoveAllListeners removes only these (editor-bound ones stay).
    void AddListener(std::function<void(bool)> callback);
    void RemoveAllListeners();
    // Bound to the button's click.
    void OnButtonClick();

    void Lock();
    void Unlock();
    void OnReceiveNetworkStatus(bool isAvailable);

    bool IsActive() const { return _active; }
    bool IsLocked() const { return _locked; }
    bool HasNoConnection() const { return _noConnection; }

    void LateUpdate() override;

    static void Fields(Engine::FieldTable<RewardedButton>& t) {
        t.Field("adPlace", &RewardedButton::adPlace)
            .Field("pulseAnimation", &RewardedButton::pulseAnimation)
            .Field("showNoConnectionText", &RewardedButton::showNoConnectionText)
            .Field("trackButtonOnActivate", &RewardedButton::trackButtonOnActivate)
            .Field("OnRewordedButtonClicked", &RewardedButton::OnRewordedButtonClicked)
            .Field("loadingDomain", &RewardedButton::loadingDomain)
            .Field("lostConnectionDomain", &RewardedButton::lostConnectionDomain)
            .Field("button", &RewardedButton::button)
            .Method("Activate", &RewardedButton::Activate)
            .Method("Deactivate", &RewardedButton::Deactivate)
            .Method("OnButtonClick", &RewardedButton::OnButtonClick)
            .Method("SetupAdPlaceName", &RewardedButton::SetupAdPlaceName);
    }

private:
    void KillPulse();
    void SetElementsColor(Engine::Color color);
    void ShowLoading();
    void ShowNoConnection();

    bool _active = false;
    bool _locked = false;
    bool _noConnection = false;
    Engine::Sequence _pulseAnimation;
    bool _startLocalConnectionCheck = false;
    std::vector<Engine::Handle<Engine::Graphic>> _elements;
    std::vector<Engine::ListenerId> runtimeListeners;
};

} // namespace UI
