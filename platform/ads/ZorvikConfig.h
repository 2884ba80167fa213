#pragma once

#include <functional>
#include <string>

namespace Platform {

// The SDK's start-up configuration, handed to ZorvikSdk::Initialize. The game sets only appKey; the
// other fields keep their defaults and are carried for completeness.
struct ZorvikConfig {
    // The application key: exactly 7 lower-case letters; Initialize refuses anything else. Never
    // logged and never written to analytics.
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string attributionKey = "standin-attribution";
    bool attributionConfigUpdate = false;
    // Called once, on the main thread from the frame loop, when the remote configuration has arrived
    // (the frame in which the SDK reports itself initialised).
    std::function<void()> remoteConfigUpdated;
    std::string systemLanguage = "English";
    int overrideAnalyticSegment = -1;
    bool customNotificationRequest = false;
};

} // namespace Platform
