#pragma once

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/ZorvikGameConfig.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// How the ads and analytics stand-in behaves; everything the real SDK would decide by itself
// (how long it takes to start, which ads are loaded, whether the player watches them).
struct ZorvikSdkSettings {
    // Frames from Initialize until the SDK reports itself initialised; progress after k frames is
    // k / initFrames. 0: initialised within Initialize.
    int initFrames = 30;
    AdBehaviour banner = AdBehaviour::Ready; // Skip counts as Ready for the banner
    AdBehaviour interstitial = AdBehaviour::Ready;
    AdBehaviour rewarded = AdBehaviour::Ready;
    // Per-placement behaviour of rewarded and interstitial ads; overrides the format's behaviour.
    std::map<std::string, AdBehaviour, std::less<>> placements;
    // Whole frames an ad stays on screen: a close callback arrives in the frame 1 + closeDelayFrames
    // after the frame of the show request, at its start (before the start pass).
    int closeDelayFrames = 0;
    // The folder that receives analytics.jsonl; empty: analytics are kept in memory only.
    std::filesystem::path dataDir;
    // The remote configuration the SDK delivers when it has started (see RemoteConfig).
    ZorvikGameConfig remoteConfig;

    // "NAME=VALUE" strings, applied in order, all or nothing. Names: initFrames, closeDelayFrames
    // (ints ≥ 0), banner, interstitial, rewarded (ready | unavailable | skip), and
    // place.<placement> (ready | unavailable | skip) for one placement. Returns the error, one line
    // naming the entry, or nothing on success.
    std::optional<std::string> ApplyOverrides(const std::vector<std::string>& assignments);

    // The behaviour for a placement of a format whose own behaviour is `format`.
    AdBehaviour ForPlacement(std::string_view place, AdBehaviour format) const;
};

} // namespace Platform
