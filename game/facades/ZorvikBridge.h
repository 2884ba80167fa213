#pragma once

#include "engine/tasks/Task.h"
#include "game/facades/LevelStatus.h"
#include "platform/ads/ZorvikItemSource.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {
class Context;
}
namespace Platform {
class ZorvikSdk;
}

namespace ZorvikBridge {

// The game's only entry to the ads and analytics SDK: remote flags, banner, interstitial and
// rewarded ads, and analytics of levels, items, soft currency and custom events. It adds the game's
// rules around the calls (ads switched off, sound muted around rewarded ads, the level status of
// level events, the log lines) and nothing else.
//
// A static class, as the rest of the game expects; it works on the context that ZorvikApp::init bound
// it to (the SDK is the context's Platform::ZorvikSdk service). Unbound, every call does nothing,
// ads count as unavailable and callbacks are invoked at once.
class ZorvikBridge {
public:
    static inline bool ADsDisabled = false;
    static inline LevelStatus currentLevelStatus = LevelStatus::fresh;

    static void Bind(Engine::Context* context);
    static Engine::Context* BoundContext() { return context; }

    // Remote flags: true when the named field of the SDK's game configuration is 1.
    static bool GreedyMode();
    static bool ExtendedEdition();
    static bool Harder();
    static bool MoreAds();
    static bool SpinIsEnabled();
    static bool AdditionalSounds() { return true; }
    static bool ShowAllWeaponsFromBeginning() { return false; }

    // Once a frame until the SDK reports itself initialised: report its progress and wait a frame.
    static Engine::Task WaitForInitialization(std::function<void(float)> onProgress);

    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial(std::function<void()> onClosed);
    static bool IsRewardedAvailable(std::string_view place);
    static void ShowRewarded(std::string_view place, std::function<void(bool watched)> onClose);
    static void TrackRewardedButtonShow(std::string_view place);

    static void TrackLevelStarted(int level);
    static void TrackLevelFailed(int level);
    static void TrackLevelCompleted(int level, int stars);
    static void SetCurrentLevelStatusAsRestartAfterComplete();
    static void ResetLevelStatus();

    static void TrackNewWeaponUnlock(std::string_view itemName, int owned,
                                     Platform::ZorvikItemSource sourceType);
    static void TrackNewWeaponLoss(std::string_view itemName, int owned);
    static void TrackSoftIncome(int amount, int totalBefore, std::string_view place);
    static void TrackSoftOutcome(int amount, int totalBefore, std::string_view place);
    // `data` is a JSON object; its keys are sent in insertion order.
    static void TrackCustomEvent(std::string_view eventName, const nlohmann::ordered_json& data);

    static bool IsInternetReachable();
    // Asks for the rate-the-app popup when the stored current level index is exactly 0.
    static void GameFirstStart();

    // The name of the engine's active scene (the level tag of analytics).
    static std::string ActiveSceneName();
    // Back to the state of a fresh application start (tests).
    static void ResetForTests();

private:
    static Platform::ZorvikSdk* Sdk();
    static std::string LevelExtra(const char* withStars, int stars);
    static inline Engine::Context* context = nullptr;
};

} // namespace ZorvikBridge
