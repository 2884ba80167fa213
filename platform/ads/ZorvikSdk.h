#pragma once

#include "platform/ads/AnalyticsLog.h"
#include "platform/ads/ZorvikConfig.h"
#include "platform/ads/ZorvikGameConfig.h"
#include "platform/ads/ZorvikItemSource.h"
#include "platform/ads/ZorvikSdkSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Context;
}

namespace Platform {

// Stand-in for the publisher's ads and analytics SDK: start-up with progress, the remote game
// configuration, banner, interstitial and rewarded ads, analytics and the rate-the-app request.
// What the real SDK decides by itself (start-up time, which ads are loaded, whether the player
// watches them) comes from ZorvikSdkSettings.
//
// Threading and callbacks: main thread only. Every callback (close of an ad, remote configuration
// arrived) is delivered from the frame loop at the start of a frame, never from inside the call that
// caused it; a callback may call the SDK again.
//
// Lifetime: created by the game or the runner on a context that must outlive it. It hooks one
// system into the context's frame (AddSystem, at BeginFrame); the system does nothing once the SDK
// is destroyed, and callbacks still pending then are dropped. It provides itself as the context's
// ZorvikSdk service (ctx.services) and withdraws itself when destroyed; the latest one created wins.
class ZorvikSdk {
public:
    ZorvikSdk(Engine::Context& ctx, ZorvikSdkSettings settings = {});
    ~ZorvikSdk();
    ZorvikSdk(const ZorvikSdk&) = delete;
    ZorvikSdk& operator=(const ZorvikSdk&) = delete;

    // Starts the SDK; it reports itself initialised settings.initFrames frames later (0: at once,
    // with remoteConfigUpdated still called from the next frame). Refused, with
    // the error returned and logged, when the application key is not 7 lower-case letters a-z or the
    // SDK was already started. The key itself never appears in a message.
    std::optional<std::string> Initialize(ZorvikConfig config);
    // Nothing when `key` is acceptable, else why not (without repeating the key).
    static std::optional<std::string> ValidateAppKey(std::string_view key);

    bool IsInitialized() const { return initialized; }
    // 0..1: the share of the start-up frames elapsed; 1 once initialised.
    float InitializationProgress() const;
    // The game configuration: the defaults until initialised, then the remote configuration.
    const ZorvikGameConfig& GameConfig() const { return initialized ? remoteConfig : defaults; }

    // --- ads. No ad is available before initialisation or while the engine reports no internet.
    void ShowBanner();
    void HideBanner();
    // Requested and available: a banner requested before the SDK is ready appears once it is.
    bool IsBannerVisible() const;

    bool HasInterstitial(std::string_view place) const;
    // Shows an interstitial at `place`; `onClosed` (may be empty) is called when it closes. A
    // request that cannot be shown (not available, or another ad is on screen) logs a warning and
    // returns false; its callback still arrives in the next frame, so every request gets one close.
    bool ShowInterstitial(std::string_view place, std::function<void()> onClosed);

    bool IsRewardedAvailable(std::string_view place) const;
    // Shows a rewarded ad at `place`; `onClosed` gets the watched flag (true for Ready, false for
    // Skip). A refused request (as for interstitials) is closed with false in the next frame.
    bool ShowRewarded(std::string_view place, std::function<void(bool watched)> onClosed);
    bool IsAdShowing() const { return adShowing; }

    // --- analytics. Each call appends one JSON line (see AnalyticsLog): "call" first, then the
    // arguments in the order of the parameters. JSON arguments are embedded as parsed (keys in
    // their text order); text that is not valid JSON is logged as a warning and embedded as a string.
    void TrackLevelStarted(std::string_view tag, int level, int score, std::string_view extraJson);
    void TrackLevelFailed(std::string_view tag, int level, int score, std::string_view extraJson);
    void TrackLevelCompleted(std::string_view tag, int level, int score, std::string_view extraJson);
    // `customDataJson` empty: the line has no "data".
    void TrackItemGained(std::string_view itemId, int ownedBefore, ZorvikItemSource source,
                         std::string_view customDataJson = {});
    void TrackItemLost(std::string_view itemId, int ownedBefore, ZorvikItemSource source);
    void TrackSoftCurrencyIncome(int amount, int totalBefore, std::string_view place);
    void TrackSoftCurrencyOutcome(int amount, int totalBefore, std::string_view place);
    void TrackCustomEvent(std::string_view eventName, std::string_view dataJson);
    void TrackRewardedButtonShow(std::string_view place);

    // The rate-the-app popup; the stand-in only records the request.
    void RequestRateApp();
    int RateAppRequests() const { return rateAppRequests; }

    const std::vector<std::string>& AnalyticsLines() const { return analytics.Lines(); }
    const std::filesystem::path& AnalyticsFile() const { return analytics.File(); }

    // The live settings: tests and the cheat tools may change ad behaviours at run time; changes of
    // initFrames after Initialize and of remoteConfig after initialisation have no effect.
    ZorvikSdkSettings& Settings() { return settings; }

private:
    struct PendingClose {
        std::int64_t dueTick;
        std::function<void()> deliver;
    };

    void Tick();
    AdBehaviour Behaviour(std::string_view place, AdBehaviour format) const;
    bool AdsReachable() const;
    void Schedule(std::function<void()> deliver);
    void TrackLevel(std::string_view call, std::string_view tag, int level, int score,
                    std::string_view extraJson);
    void TrackCurrency(std::string_view call, int amount, int totalBefore, std::string_view place);
    nlohmann::ordered_json EmbedJson(std::string_view call, std::string_view text);

    Engine::Context& ctx;
    ZorvikSdkSettings settings;
    AnalyticsLog analytics;
    ZorvikGameConfig defaults;
    ZorvikGameConfig remoteConfig;
    std::function<void()> remoteConfigUpdated;
    // Ticks of the frame system so far; a frame's tick runs at its start.
    std::int64_t ticks = 0;
    std::int64_t initStartTick = -1;
    int initFrames = 0; // settings.initFrames as it was at Initialize
    bool started = false;
    bool initialized = false;
    bool bannerRequested = false;
    bool adShowing = false;
    int rateAppRequests = 0;
    std::vector<PendingClose> pending;
    // Shared with the frame system, which runs only while this is alive.
    std::shared_ptr<ZorvikSdk*> self;
};

} // namespace Platform
