/*
 * Passes the game's ad and analytics requests to the ads SDK found through the bound context, and
 * logs many of them. State is static: the context, the switch that turns ads off, and the level
 * status. The status is read when a level event is built and changed between attempts, so the
 * order of tracking calls decides what the next event reports. Ad calls take a callback that lets
 * the game continue whether or not an ad could be shown.
 */
#include "game/facades/ZorvikBridge.h"

#include "engine/Context.h"
#include "game/common/BuildInfo.h"
#include "game/facades/AudioController.h"
#include "game/startup/SavedProgress.h"
#include "platform/ads/ZorvikSdk.h"

namespace ZorvikBridge {

namespace {
constexpr const char* InterstitialPlace = "ad_interstitial";

// Searches the world on each call, so an ad that closes later uses the controller present at that
// moment; the result can be null.
Audio::AudioController* AudioFacade(Engine::Context& ctx) {
    return ctx.world.FindObjectOfType<Audio::AudioController>();
}
} // namespace

void ZorvikBridge::Bind(Engine::Context* value) {
    context = value;
}

// One null check on the result covers both an unbound facade and a context without the SDK
// service.
Platform::ZorvikSdk* ZorvikBridge::Sdk() {
    return context ? context->services.Find<Platform::ZorvikSdk>() : nullptr;
}

bool ZorvikBridge::GreedyMode() {
    // Without an SDK the flag reads as false, and so do the other remote flags below.
    return Sdk() && Sdk()->GameConfig().greedyMode == 1;
}
bool ZorvikBridge::ExtendedEdition() {
    return Sdk() && Sdk()->GameConfig().ExtendedEdition == 1;
}
bool ZorvikBridge::Harder() {
    return Sdk() && Sdk()->GameConfig().Harder == 1;
}
bool ZorvikBridge::MoreAds() {
    return Sdk() && Sdk()->GameConfig().MoreAds == 1;
}
bool ZorvikBridge::SpinIsEnabled() {
    return Sdk() && Sdk()->GameConfig().spinIsEnabled == 1;
}

Engine::Task ZorvikBridge::WaitForInitialization(std::function<void(float)> onProgress) {
    for (;;) {
        // The SDK is looked up again each frame because the facade may be unbound during the wait;
        // a missing SDK ends the wait instead of blocking startup.
        Platform::ZorvikSdk* sdk = Sdk();
        if (!sdk || sdk->IsInitialized()) co_return;
        const float progress = sdk->InitializationProgress();
        if (onProgress) onProgress(progress);
        // Progress is a fraction and is logged as a percentage: 0.4 appears as 40. The callback
        // gets the unscaled fraction.
        context->log.Info("[Zorvik] Initialization progress: {0}", progress * 100.0f);
        co_await Engine::NextFrame{};
    }
}

void ZorvikBridge::ShowBanner() {
    if (auto* sdk = Sdk()) sdk->ShowBanner();
}

void ZorvikBridge::HideBanner() {
    if (auto* sdk = Sdk()) sdk->HideBanner();
}

void ZorvikBridge::ShowInterstitial(std::function<void()> onClosed) {
    // Both conditions are needed: outside a debug build ADsDisabled has no effect here.
    if (ADsDisabled && Base::BuildInfo::DebugBuild) {
        if (onClosed) onClosed();
        if (context) context->log.Warning("[Zorvik] ADs disabled, Skipping");
        return;
    }
    Platform::ZorvikSdk* sdk = Sdk();
    // The callback either goes to the SDK with the ad or runs at once when no ad is ready, so the
    // caller's flow does not stall.
    if (sdk && sdk->HasInterstitial(InterstitialPlace)) {
        sdk->ShowInterstitial(InterstitialPlace, std::move(onClosed));
    } else if (onClosed) {
        onClosed();
    }
    if (context) context->log.Info("[Zorvik] Showing interstitial");
}

bool ZorvikBridge::IsRewardedAvailable(std::string_view place) {
    return Sdk() && Sdk()->IsRewardedAvailable(place);
}

void ZorvikBridge::ShowRewarded(std::string_view place, std::function<void(bool watched)> onClose) {
    if (ADsDisabled && Base::BuildInfo::DebugBuild) {
        // A skipped ad counts as watched, so reward flows can be exercised without ads; a missing
        // SDK below reports false instead.
        if (onClose) onClose(true);
        if (context) context->log.Info("[Zorvik] ADs disabled, Skipping");
        return;
    }
    Platform::ZorvikSdk* sdk = Sdk();
    if (!sdk) {
        if (onClose) onClose(false);
        return;
    }
    // The callback may run after the facade is unbound, so it captures this pointer instead of
    // reading the static one. It is not null here, since an SDK was found through it.
    Engine::Context* ctx = context;
    if (auto* audio = AudioFacade(*ctx)) audio->TryToMute();
    sdk->ShowRewarded(place, [ctx, onClose = std::move(onClose)](bool watched) {
        ctx->log.Info("[Zorvik] Closing rewarded ad with state (watched) {0}", watched ? "True" : "False");
        // The caller's callback runs before the sound is restored, so sounds it triggers are
        // posted ahead of "Unmute".
        if (onClose) onClose(watched);
        if (auto* audio = AudioFacade(*ctx)) audio->TryToUnmute();
    });
    ctx->log.Info("[Zorvik] Showing rewarded ad at {0}", place);
}

void ZorvikBridge::TrackRewardedButtonShow(std::string_view place) {
    if (auto* sdk = Sdk()) sdk->TrackRewardedButtonShow(place);
    if (context) context->log.Info("[Zorvik] Rewarded button {0} was showed", place);
}

std::string ZorvikBridge::ActiveSceneName() {
    if (!context) return "";
    const Engine::Scene* scene = context->world.GetScene(context->world.ActiveSceneId());
    return scene ? scene->name : "";
}

// Builds the JSON text sent with level events. withStars is both switch and key name: null leaves
// the stars out, while "stars" with 3 on a fresh level gives {"battle_type":"fresh","stars":3}.
std::string ZorvikBridge::LevelExtra(const char* withStars, int stars) {
    nlohmann::ordered_json extra;
    extra["battle_type"] = std::string(LevelStatusName(currentLevelStatus));
    if (withStars) extra[withStars] = stars;
    return extra.dump();
}

void ZorvikBridge::TrackLevelStarted(int level) {
    if (!context) return;
    const std::string extra = LevelExtra(nullptr, 0);
    // The tag joins scene and level: scene "Arena" and level 3 give "Arena (3)".
    const std::string tag = ActiveSceneName() + " (" + std::to_string(level) + ")";
    if (auto* sdk = Sdk()) sdk->TrackLevelStarted(tag, level, 0, extra);
    context->log.Info("[Zorvik] Level {0} - {1} started. {2}", level, tag, extra);
}

void ZorvikBridge::TrackLevelFailed(int level) {
    if (!context) return;
    const std::string extra = LevelExtra(nullptr, 0);
    const std::string tag = ActiveSceneName() + " (" + std::to_string(level) + ")";
    if (auto* sdk = Sdk()) sdk->TrackLevelFailed(tag, level, 0, extra);
    context->log.Info("[Zorvik] Level {0} - {1} failed. {2}", level, tag, extra);
    // Changed only after the event is built, so the failure still carries the status its own
    // attempt started with. A first attempt that fails reports "fresh", and the next start reports
    // "fail_restart".
    currentLevelStatus = LevelStatus::fail_restart;
}

// Leaves the status as it was; the caller chooses what follows with
// SetCurrentLevelStatusAsRestartAfterComplete or ResetLevelStatus.
void ZorvikBridge::TrackLevelCompleted(int level, int stars) {
    if (!context) return;
    const std::string extra = LevelExtra("stars", stars);
    const std::string tag = ActiveSceneName() + " (" + std::to_string(level) + ")";
    if (auto* sdk = Sdk()) sdk->TrackLevelCompleted(tag, level, 0, extra);
    context->log.Info("[Zorvik] Level {0} - {1} completed. {2}", level, tag, extra);
}

void ZorvikBridge::SetCurrentLevelStatusAsRestartAfterComplete() {
    // Set before the context check, so the status changes even while the facade is unbound.
    currentLevelStatus = LevelStatus::complete_restart;
    if (context) context->log.Info("[Zorvik] Tracking restart after level complete");
}

void ZorvikBridge::ResetLevelStatus() {
    currentLevelStatus = LevelStatus::fresh;
    if (context) context->log.Info("[Zorvik] Reset level status");
}

void ZorvikBridge::TrackNewWeaponUnlock(std::string_view itemName, int owned,
                                        Platform::ZorvikItemSource sourceType) {
    if (!context) return;
    context->log.Info("[Zorvik] Tracking unlock weapon {0}. Owned items before {1}, type {2}", itemName,
                      owned, Platform::ZorvikItemSourceName(sourceType));
    // The prefix goes only to the SDK: "bow" is sent as "weapon_bow" but logged as "bow". Losses
    // use the same prefix, so both events name the same item.
    if (auto* sdk = Sdk()) sdk->TrackItemGained("weapon_" + std::string(itemName), owned, sourceType);
}

void ZorvikBridge::TrackNewWeaponLoss(std::string_view itemName, int owned) {
    if (!context) return;
    context->log.Info("[Zorvik] Tracking weapon {0} loss. Owned items before {1}", itemName, owned);
    if (auto* sdk = Sdk())
        sdk->TrackItemLost("weapon_" + std::string(itemName), owned, Platform::ZorvikItemSource::Ads);
}

void ZorvikBridge::TrackSoftIncome(int amount, int totalBefore, std::string_view place) {
    if (!context) return;
    // The direction lies in which SDK method is called, so the amount is passed on unchanged;
    // totalBefore is the balance before the change.
    if (auto* sdk = Sdk()) sdk->TrackSoftCurrencyIncome(amount, totalBefore, place);
    context->log.Info("[Zorvik] Tracking soft currency income in amount of {0} from source: {1}. Total "
                      "amount before is {2}",
                      amount, place, totalBefore);
}

void ZorvikBridge::TrackSoftOutcome(int amount, int totalBefore, std::string_view place) {
    if (!context) return;
    if (auto* sdk = Sdk()) sdk->TrackSoftCurrencyOutcome(amount, totalBefore, place);
    context->log.Info("[Zorvik] Tracking soft currency outcome in amount of {0} from source: {1}. Total "
                      "amount before is {2}",
                      amount, place, totalBefore);
}

void ZorvikBridge::TrackCustomEvent(std::string_view eventName, const nlohmann::ordered_json& data) {
    if (!context) return;
    // A default-constructed JSON value is null and would dump as "null"; it is sent as an empty
    // object so that the payload stays an object.
    const std::string json = data.is_null() ? "{}" : data.dump();
    if (auto* sdk = Sdk()) sdk->TrackCustomEvent(eventName, json);
    context->log.Info("[Zorvik] Tracking event {0} with data {1}", eventName, json);
}

bool ZorvikBridge::IsInternetReachable() {
    if (!context) return false;
    const auto reach = context->app.InternetReachability();
    // Any value other than the first two is logged as a local network; the returned answer depends
    // only on NotReachable.
    const char* text = reach == Engine::NetworkReachability::NotReachable ? "NotReachable"
                       : reach == Engine::NetworkReachability::ReachableViaCarrierDataNetwork
                           ? "ReachableViaCarrierDataNetwork"
                           : "ReachableViaLocalAreaNetwork";
    context->log.Info("[Zorvik] Internet status {0}", text);
    return reach != Engine::NetworkReachability::NotReachable;
}

void ZorvikBridge::GameFirstStart() {
    if (!context) return;
    // Nothing records that the popup was requested, so each call asks again while the stored level
    // is 0.
    if (LevelsData::SavedProgress(*context->store).GameLevel() == 0)
        if (auto* sdk = Sdk()) sdk->RequestRateApp();
}

// Static state outlives a single test in the same process. The context is cleared too, so Bind
// must be called again before the facade can reach an SDK.
void ZorvikBridge::ResetForTests() {
    ADsDisabled = false;
    currentLevelStatus = LevelStatus::fresh;
    context = nullptr;
}

} // namespace ZorvikBridge
