/*
 * Simulates an ads and analytics SDK on a frame counter. Tick runs at BeginFrame, advances the
 * counter, completes start-up and delivers callbacks that have come due; ad closes wait in the
 * pending list, stamped with a future tick. Availability combines the initialised state, the
 * engine's reachability and the live settings, and adShowing keeps interstitials and rewarded ads
 * from overlapping. Show and Track calls also append lines to the analytics log.
 */
#include "platform/ads/ZorvikSdk.h"

#include "engine/Context.h"

#include <algorithm>

namespace Platform {

using nlohmann::ordered_json;

// Members initialise in declaration order, and analytics reads settings.dataDir, so settings must
// stay declared before analytics.
ZorvikSdk::ZorvikSdk(Engine::Context& ctx, ZorvikSdkSettings settingsIn)
    : ctx(ctx), settings(std::move(settingsIn)), analytics(ctx.log, settings.dataDir),
      self(std::make_shared<ZorvikSdk*>(this)) {
    // The destructor does not unregister the frame system, so the lambda holds a weak pointer:
    // once `self` is gone the lock fails. Capturing `this` would leave it dangling.
    std::weak_ptr<ZorvikSdk*> weak = self;
    ctx.AddSystem(Engine::FramePhase::BeginFrame, [weak] {
        if (auto sdk = weak.lock()) (*sdk)->Tick();
    });
    ctx.services.Provide<ZorvikSdk>(this);
}

ZorvikSdk::~ZorvikSdk() {
    // A later SDK may have replaced this one as the service; the comparison keeps this destructor
    // from withdrawing that newer one.
    if (ctx.services.Find<ZorvikSdk>() == this) ctx.services.Withdraw<ZorvikSdk>();
}

std::optional<std::string> ZorvikSdk::ValidateAppKey(std::string_view key) {
    // all_of is true for an empty key, so it is the length test that rejects one.
    const bool letters = std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (key.size() == 7 && letters) return std::nullopt;
    if (key.empty()) return "the application key is empty; it must be 7 lower-case letters";
    if (key.size() != 7)
        return fmt::format("the application key has {} characters; it must be 7 lower-case letters",
                           key.size());
    return "the application key has characters other than lower-case letters a-z; it must be 7 lower-case "
           "letters";
}

std::optional<std::string> ZorvikSdk::Initialize(ZorvikConfig config) {
    std::optional<std::string> error;
    // Checked before the key, so a second start gives this error whatever key it brings. A refused
    // key leaves `started` false, and Initialize may be called again.
    if (started)
        error = "the SDK was already started";
    else
        error = ValidateAppKey(config.appKey);
    if (error) {
        ctx.log.Error("[AdsSdk] refused to start: {}", *error);
        return error;
    }
    started = true;
    initStartTick = ticks;
    initFrames = settings.initFrames;
    remoteConfigUpdated = std::move(config.remoteConfigUpdated);
    // GameConfig returns this copy once `initialized` is set; it is taken here, not when start-up
    // completes.
    remoteConfig = settings.remoteConfig;
    ctx.log.Info("[AdsSdk] starting; ready in {} frames", initFrames);
    // Setting `initialized` here means the start-up branch in Tick will not run, so the remote
    // configuration callback has to be queued separately for the next tick.
    if (initFrames <= 0) {
        initialized = true;
        pending.push_back({ticks + 1, [this] {
                               if (remoteConfigUpdated) remoteConfigUpdated();
                           }});
    }
    return std::nullopt;
}

// With initFrames 60 and a start at tick 10, tick 25 gives 15 / 60 = 0.25. The early return for
// zero or fewer frames also guards the division.
float ZorvikSdk::InitializationProgress() const {
    if (initialized) return 1.0f;
    if (!started || initFrames <= 0) return 0.0f;
    const auto elapsed = static_cast<float>(ticks - initStartTick);
    return std::min(1.0f, elapsed / static_cast<float>(initFrames));
}

void ZorvikSdk::Tick() {
    ++ticks;
    if (started && !initialized && ticks - initStartTick >= initFrames) {
        // Set before the callback runs, so that GameConfig already returns the remote
        // configuration inside it.
        initialized = true;
        ctx.log.Info("[AdsSdk] initialised");
        if (remoteConfigUpdated) remoteConfigUpdated();
    }
    // Take the due callbacks out first: a callback may show another ad, which schedules anew.
    std::vector<PendingClose> due;
    // Entries still waiting move to the front and due ones to the back, both in the order they
    // were queued. At tick 5, due ticks 5, 7, 4 leave 7 pending and deliver 5, then 4.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [this](const PendingClose& p) { return p.dueTick > ticks; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    // Anything a callback queues is due at ticks + 1 or later, so it waits for a following frame
    // and cannot extend this loop.
    for (PendingClose& p : due)
        p.deliver();
}

// A delay of 0 still means the next tick; a delay of 2 queued at tick 10 is due at 13. The
// settings can be edited at run time, so a negative delay is raised to 0.
void ZorvikSdk::Schedule(std::function<void()> deliver) {
    pending.push_back({ticks + 1 + std::max(0, settings.closeDelayFrames), std::move(deliver)});
}

bool ZorvikSdk::AdsReachable() const {
    return initialized && ctx.app.InternetReachability() != Engine::NetworkReachability::NotReachable;
}

AdBehaviour ZorvikSdk::Behaviour(std::string_view place, AdBehaviour format) const {
    return settings.ForPlacement(place, format);
}

// --- ads

bool ZorvikSdk::IsBannerVisible() const {
    // Computed afresh at each query: losing the connection hides the banner but leaves the request
    // standing, so it is visible again when the connection returns.
    return bannerRequested && AdsReachable() && settings.banner != AdBehaviour::Unavailable;
}

void ZorvikSdk::ShowBanner() {
    bannerRequested = true;
    analytics.Append(ordered_json{{"call", "BannerShow"}});
}

void ZorvikSdk::HideBanner() {
    bannerRequested = false;
    analytics.Append(ordered_json{{"call", "BannerHide"}});
}

bool ZorvikSdk::HasInterstitial(std::string_view place) const {
    return AdsReachable() && Behaviour(place, settings.interstitial) != AdBehaviour::Unavailable;
}

bool ZorvikSdk::IsRewardedAvailable(std::string_view place) const {
    return AdsReachable() && Behaviour(place, settings.rewarded) != AdBehaviour::Unavailable;
}

bool ZorvikSdk::ShowInterstitial(std::string_view place, std::function<void()> onClosed) {
    // The close callback runs frames later, when the caller's view may no longer be valid, so it
    // captures an owned string.
    const std::string where(place);
    if (adShowing || !HasInterstitial(place)) {
        const char* reason = adShowing ? "another ad is on screen" : "no interstitial is available";
        ctx.log.Warning("[AdsSdk] interstitial at {} refused: {}", where, reason);
        analytics.Append(ordered_json{
            {"call", "AdShowFailed"}, {"format", "interstitial"}, {"place", where}, {"reason", reason}});
        // Queued directly rather than through Schedule, so closeDelayFrames does not postpone a
        // refusal. adShowing is left alone because it may belong to the ad already on screen.
        pending.push_back({ticks + 1, [onClosed = std::move(onClosed)] {
                               if (onClosed) onClosed();
                           }});
        return false;
    }
    adShowing = true;
    analytics.Append(ordered_json{{"call", "InterstitialShown"}, {"place", where}});
    Schedule([this, where, onClosed = std::move(onClosed)] {
        // Cleared before onClosed, so that the callback can show another ad without being refused.
        adShowing = false;
        analytics.Append(ordered_json{{"call", "InterstitialClosed"}, {"place", where}});
        if (onClosed) onClosed();
    });
    return true;
}

bool ZorvikSdk::ShowRewarded(std::string_view place, std::function<void(bool)> onClosed) {
    const std::string where(place);
    if (adShowing || !IsRewardedAvailable(place)) {
        const char* reason = adShowing ? "another ad is on screen" : "no rewarded ad is available";
        ctx.log.Warning("[AdsSdk] rewarded ad at {} refused: {}", where, reason);
        analytics.Append(ordered_json{
            {"call", "AdShowFailed"}, {"format", "rewarded"}, {"place", where}, {"reason", reason}});
        pending.push_back({ticks + 1, [onClosed = std::move(onClosed)] {
                               if (onClosed) onClosed(false);
                           }});
        return false;
    }
    adShowing = true;
    // Decided when the ad is shown; changing the settings while it is on screen does not alter the
    // result. Unavailable was refused above, so false here means Skip.
    const bool watched = Behaviour(place, settings.rewarded) == AdBehaviour::Ready;
    analytics.Append(ordered_json{{"call", "RewardedShown"}, {"place", where}});
    Schedule([this, where, watched, onClosed = std::move(onClosed)] {
        adShowing = false;
        analytics.Append(ordered_json{{"call", "RewardedClosed"}, {"place", where}, {"watched", watched}});
        if (onClosed) onClosed(watched);
    });
    return true;
}

// --- analytics

ordered_json ZorvikSdk::EmbedJson(std::string_view call, std::string_view text) {
    // With exceptions turned off, a failed parse yields a discarded value instead of throwing.
    // Empty text fails too, giving a warning and an empty string.
    ordered_json parsed = ordered_json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
    ctx.log.Warning("[AdsSdk] {}: the data is not valid JSON; sent as text", call);
    return ordered_json(std::string(text));
}

void ZorvikSdk::TrackLevel(std::string_view call, std::string_view tag, int level, int score,
                           std::string_view extraJson) {
    analytics.Append(ordered_json{{"call", call},
                                  {"tag", tag},
                                  {"level", level},
                                  {"score", score},
                                  {"extra", EmbedJson(call, extraJson)}});
}

void ZorvikSdk::TrackLevelStarted(std::string_view tag, int level, int score, std::string_view extraJson) {
    TrackLevel("LevelStarted", tag, level, score, extraJson);
}
void ZorvikSdk::TrackLevelFailed(std::string_view tag, int level, int score, std::string_view extraJson) {
    TrackLevel("LevelFailed", tag, level, score, extraJson);
}
void ZorvikSdk::TrackLevelCompleted(std::string_view tag, int level, int score, std::string_view extraJson) {
    TrackLevel("LevelCompleted", tag, level, score, extraJson);
}

void ZorvikSdk::TrackItemGained(std::string_view itemId, int ownedBefore, ZorvikItemSource source,
                                std::string_view customDataJson) {
    ordered_json line{{"call", "ItemGained"},
                      {"item", itemId},
                      {"ownedBefore", ownedBefore},
                      {"source", ZorvikItemSourceName(source)}};
    // Added last so that "data" ends the line, as ordered_json keeps insertion order. Empty text
    // is skipped because EmbedJson would warn about it.
    if (!customDataJson.empty()) line["data"] = EmbedJson("ItemGained", customDataJson);
    analytics.Append(line);
}

void ZorvikSdk::TrackItemLost(std::string_view itemId, int ownedBefore, ZorvikItemSource source) {
    analytics.Append(ordered_json{{"call", "ItemLost"},
                                  {"item", itemId},
                                  {"ownedBefore", ownedBefore},
                                  {"source", ZorvikItemSourceName(source)}});
}

void ZorvikSdk::TrackCurrency(std::string_view call, int amount, int totalBefore, std::string_view place) {
    analytics.Append(
        ordered_json{{"call", call}, {"amount", amount}, {"totalBefore", totalBefore}, {"place", place}});
}

void ZorvikSdk::TrackSoftCurrencyIncome(int amount, int totalBefore, std::string_view place) {
    TrackCurrency("SoftCurrencyIncome", amount, totalBefore, place);
}
void ZorvikSdk::TrackSoftCurrencyOutcome(int amount, int totalBefore, std::string_view place) {
    TrackCurrency("SoftCurrencyOutcome", amount, totalBefore, place);
}

// Unlike TrackItemGained, this writes "data" even for empty text, which EmbedJson turns into a
// warning and an empty string.
void ZorvikSdk::TrackCustomEvent(std::string_view eventName, std::string_view dataJson) {
    analytics.Append(ordered_json{
        {"call", "CustomEvent"}, {"name", eventName}, {"data", EmbedJson("CustomEvent", dataJson)}});
}

void ZorvikSdk::TrackRewardedButtonShow(std::string_view place) {
    analytics.Append(ordered_json{{"call", "RewardedButtonShow"}, {"place", place}});
}

void ZorvikSdk::RequestRateApp() {
    ++rateAppRequests;
    analytics.Append(ordered_json{{"call", "RateAppRequested"}});
}

} // namespace Platform
