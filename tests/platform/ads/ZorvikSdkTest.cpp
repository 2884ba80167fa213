/*
 * Drives the ad SDK frame by frame through a Scenario and checks what game code can observe:
 * start-up, key checking, availability, showing and closing ads, the banner, and analytics.
 * Settings choose the outcome of each ad, so no ad network takes part. The common path is to build
 * the SDK on the scenario's context, call Initialize once, make requests, then step frames,
 * because callbacks arrive from the frame loop and not inside the call that caused them. Tests
 * read results through the SDK's getters, its analytics lines and the context's log.
 */
#include "platform/ads/ZorvikSdk.h"

#include "Scenario.h"
#include "tests/platform/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Platform::AdBehaviour;
using Platform::ZorvikConfig;
using Platform::ZorvikItemSource;
using Platform::ZorvikSdk;
using Platform::ZorvikSdkSettings;

constexpr const char* appKey = "qwrtzpk";

// Runs a function in its Update: game code that calls the SDK from inside a frame.
class Probe : public Engine::Component {
public:
    void Update() override {
        // Calling an empty std::function throws, so a probe without a function does nothing.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

ZorvikConfig WithKey(std::string key) {
    ZorvikConfig config;
    config.appKey = std::move(key);
    return config;
}

class ZorvikSdkTest : public testing::Test {
protected:
    // A started SDK (initialised within Initialize) with the given settings.
    ZorvikSdk& Started(ZorvikSdkSettings settings = {}) {
        // Overrides whatever start-up length the caller passed, so tests using this helper need no
        // frames before the first request.
        settings.initFrames = 0;
        // On a second call in the same test the new SDK is constructed before the assignment
        // destroys the previous one, so the two overlap for a moment.
        sdk = std::make_unique<ZorvikSdk>(scenario.Ctx(), std::move(settings));
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_EQ(sdk->Initialize(WithKey(appKey)), std::nullopt);
        return *sdk;
    }
    Probe& AddProbe() { return *scenario.Create("probe")->AddComponent<Probe>(); }
    std::int64_t Frame() { return scenario.Ctx().time.FrameCount(); }

    // Declared before sdk so that it is destroyed after it: the SDK is built on this scenario's
    // context and has to go first.
    Testing::Scenario scenario;
    std::unique_ptr<ZorvikSdk> sdk;
};

// Start-up: progress grows by 1/initFrames per frame, the remote configuration replaces the defaults
// in the frame the SDK becomes ready, and remoteConfigUpdated is called there once.
TEST_F(ZorvikSdkTest, InitialisationReportsProgressOverTheConfiguredFrames) {
    ZorvikSdkSettings settings;
    settings.initFrames = 4;
    settings.remoteConfig.Harder = 1;
    sdk = std::make_unique<ZorvikSdk>(scenario.Ctx(), settings);
    int updates = 0;
    // -1 means the callback has not run, which keeps it apart from the default Harder of 0.
    int harderWhenUpdated = -1;
    ZorvikConfig config = WithKey(appKey);
    config.remoteConfigUpdated = [&] {
        ++updates;
        // Read inside the callback to prove that the remote values are already in place when the
        // game is told about them.
        harderWhenUpdated = sdk->GameConfig().Harder;
    };
    ASSERT_EQ(sdk->Initialize(std::move(config)), std::nullopt);
    EXPECT_FLOAT_EQ(sdk->InitializationProgress(), 0.0f);

    std::vector<float> progress;
    std::vector<int> harderSeen;
    std::int64_t readyFrame = -1;
    // Samples the SDK once per frame from game code, as a loading screen would, and stops
    // recording once it is ready.
    AddProbe().onUpdate = [&] {
        if (sdk->IsInitialized()) {
            if (readyFrame < 0) readyFrame = Frame();
            return;
        }
        progress.push_back(sdk->InitializationProgress());
        harderSeen.push_back(sdk->GameConfig().Harder);
    };
    ASSERT_TRUE(scenario.UpdateUntil(10, [&] { return readyFrame >= 0; }));
    // With four start-up frames the probe reads 0.25 in frame 0, so the SDK has counted a frame
    // before the probe's Update runs in it. Frames 1 and 2 give 0.5 and 0.75, and frame 3 is the
    // ready one. Exact comparison works because quarters have an exact binary form.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // The remote value of 1 must stay hidden until the SDK is ready; until then the game sees the
    // default.
    EXPECT_EQ(harderSeen, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(readyFrame, 3);
    EXPECT_FLOAT_EQ(sdk->InitializationProgress(), 1.0f);
    EXPECT_EQ(sdk->GameConfig().Harder, 1);
    // Extra frames after readiness, to show that the callback is not repeated.
    scenario.Step(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(harderWhenUpdated, 1);
}

// With no start-up frames the SDK is ready on return, yet its callback still waits for the frame loop.
TEST_F(ZorvikSdkTest, ZeroStartUpFramesIsReadyAtOnceButCallsBackFromTheNextFrame) {
    ZorvikSdkSettings settings;
    settings.initFrames = 0;
    sdk = std::make_unique<ZorvikSdk>(scenario.Ctx(), settings);
    int updates = 0;
    ZorvikConfig config = WithKey(appKey);
    config.remoteConfigUpdated = [&] { ++updates; };
    ASSERT_EQ(sdk->Initialize(std::move(config)), std::nullopt);
    EXPECT_TRUE(sdk->IsInitialized());
    // Calling back inside Initialize would reach game code that has not yet seen the call return.
    EXPECT_EQ(updates, 0);
    scenario.Step();
    EXPECT_EQ(updates, 1);
}

class AppKeyTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

// A refused key leaves the SDK unstarted for good, and the message never repeats the key.
TEST_P(AppKeyTest, RefusesAnythingButSevenLowerCaseLetters) {
    const auto& [key, expected] = GetParam();
    Testing::Scenario scenario;
    ZorvikSdkSettings settings;
    // One start-up frame against the three steps below: an accepted key would be ready by then, so
    // staying uninitialised can only come from the refusal.
    settings.initFrames = 1;
    ZorvikSdk sdk(scenario.Ctx(), settings);
    const auto error = sdk.Initialize(WithKey(key));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(expected), std::string::npos) << *error;
    scenario.Step(3);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.IsRewardedAvailable("ad_rewarded_addCoins"));
    EXPECT_TRUE(scenario.Ctx().log.Contains("[AdsSdk] refused to start: " + *error));
    // The empty key is left out because searching for an empty string succeeds at position 0 in
    // any text.
    if (!key.empty()) {
        EXPECT_EQ(error->find(key), std::string::npos);
        EXPECT_FALSE(scenario.Ctx().log.Contains(key));
    }
}

// The last four keys are seven bytes long, so they pass the length check and reach the character
// check. In the final one \xc3\xa9 is a two-byte UTF-8 letter, which shows that length is counted
// in bytes. Its literal is split before the f because f is a hex digit and would otherwise be read
// as part of the \xa9 escape.
INSTANTIATE_TEST_SUITE_P(Cases, AppKeyTest,
                         testing::Values(std::pair{"", "the application key is empty"},
                                         std::pair{"abcdef",
                                                   "has 6 characters; it must be 7 lower-case letters"},
                                         std::pair{"abcdefgh", "has 8 characters"},
                                         std::pair{"Abcdefg", "characters other than lower-case letters a-z"},
                                         std::pair{"abc1efg", "characters other than lower-case letters a-z"},
                                         std::pair{"abc efg", "characters other than lower-case letters a-z"},
                                         std::pair{"abcd\xc3\xa9"
                                                   "f",
                                                   "characters other than lower-case letters a-z"}));

TEST_F(ZorvikSdkTest, SecondInitializeIsRefused) {
    Started();
    // Comparing the optional with a string also requires it to hold a value, so a silent success
    // would fail here.
    EXPECT_EQ(sdk->Initialize(WithKey(appKey)), "the SDK was already started");
}

struct AvailabilityCase {
    // Used as the test name suffix, so it must be unique within the suite and made of letters,
    // digits or underscores.
    std::string name;
    AdBehaviour format;
    // Has to match the type of the settings' own placement map, to which it is assigned directly.
    std::map<std::string, AdBehaviour, std::less<>> placements;
    bool internet;
    bool started;
    bool expected;
};

class AdAvailabilityTest : public testing::TestWithParam<AvailabilityCase> {};

// Interstitials and rewarded ads follow the same availability rules at the placement "place".
TEST_P(AdAvailabilityTest, FollowsBehaviourPlacementConnectionAndStartUp) {
    const AvailabilityCase& c = GetParam();
    Testing::Scenario scenario;
    ZorvikSdkSettings settings;
    settings.initFrames = 0;
    // Both formats get the same behaviour, so a single expected value serves both checks.
    settings.interstitial = settings.rewarded = c.format;
    settings.placements = c.placements;
    ZorvikSdk sdk(scenario.Ctx(), settings);
    if (c.started) {
        ASSERT_EQ(sdk.Initialize(WithKey(appKey)), std::nullopt);
    }
    // The connection is dropped after Initialize, so availability must follow the present state
    // and not one remembered from start-up.
    if (!c.internet) scenario.Ctx().app.SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(sdk.IsRewardedAvailable("place"), c.expected);
    EXPECT_EQ(sdk.HasInterstitial("place"), c.expected);
}

// A placement entry wins in both directions: it can block a ready format and open an unavailable
// one, while an entry for another placement has no effect. Skip counts as available because the ad
// is shown and only its reward is withheld. The last case never calls Initialize, so even a ready
// format is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdAvailabilityTest,
    testing::Values(
        AvailabilityCase{"Ready", AdBehaviour::Ready, {}, true, true, true},
        AvailabilityCase{"Skip", AdBehaviour::Skip, {}, true, true, true},
        AvailabilityCase{"Unavailable", AdBehaviour::Unavailable, {}, true, true, false},
        AvailabilityCase{"PlacementUnavailable",
                         AdBehaviour::Ready,
                         {{"place", AdBehaviour::Unavailable}},
                         true,
                         true,
                         false},
        AvailabilityCase{
            "PlacementReady", AdBehaviour::Unavailable, {{"place", AdBehaviour::Ready}}, true, true, true},
        AvailabilityCase{"OtherPlacementIgnored",
                         AdBehaviour::Ready,
                         {{"other", AdBehaviour::Unavailable}},
                         true,
                         true,
                         true},
        AvailabilityCase{"NoInternet", AdBehaviour::Ready, {}, false, true, false},
        AvailabilityCase{"NotStarted", AdBehaviour::Ready, {}, true, false, false}),
    [](const auto& info) { return info.param.name; });

struct RewardedCase {
    std::string name;
    AdBehaviour behaviour;
    int closeDelayFrames;
    bool shown;
    // The flag passed to the close callback, true only when the reward was earned; shown is what
    // ShowRewarded itself returns.
    bool watched;
    int framesLater; // the close arrives in the show frame + this
};

class RewardedBehaviourTest : public testing::TestWithParam<RewardedCase> {};

// A rewarded ad requested from a component's Update closes in a later frame, never inside Show,
// with the watched flag of its behaviour; a refused one closes unwatched in the next frame.
TEST_P(RewardedBehaviourTest, ClosesInALaterFrameWithTheBehavioursOutcome) {
    const RewardedCase& c = GetParam();
    Testing::Scenario scenario;
    ZorvikSdkSettings settings;
    settings.initFrames = 0;
    settings.rewarded = c.behaviour;
    settings.closeDelayFrames = c.closeDelayFrames;
    ZorvikSdk sdk(scenario.Ctx(), settings);
    ASSERT_EQ(sdk.Initialize(WithKey(appKey)), std::nullopt);

    std::int64_t showFrame = -1;
    std::int64_t closeFrame = -1;
    // Empty until the close arrives, which keeps "not closed yet" apart from "closed unwatched".
    std::optional<bool> watched;
    bool closedInsideShow = false;
    bool shown = false;
    auto* probe = scenario.Create("button")->AddComponent<Probe>();
    probe->onUpdate = [&] {
        // Update runs every frame, but the ad must be requested just once.
        if (showFrame >= 0) return;
        showFrame = scenario.Ctx().time.FrameCount();
        shown = sdk.ShowRewarded("ad_rewarded_addCoins", [&](bool w) {
            watched = w;
            closeFrame = scenario.Ctx().time.FrameCount();
        });
        // Taken straight after ShowRewarded returns: a callback made inside the call would already
        // have filled watched.
        closedInsideShow = watched.has_value();
    };
    scenario.Step(2); // the show happens in frame 0; frame 1 comes first for the close
    EXPECT_EQ(shown, c.shown);
    // Frames 0 and 1 have run by now. An ad without a delay closed in frame 1, one with a delay of
    // 3 is still on screen, and a refused one never was.
    EXPECT_EQ(sdk.IsAdShowing(), c.shown && c.closeDelayFrames > 0);
    ASSERT_TRUE(scenario.UpdateUntil(10, [&] { return watched.has_value(); }));
    EXPECT_FALSE(closedInsideShow);
    EXPECT_EQ(*watched, c.watched);
    // The frame is recorded inside the callback, so the result does not depend on how many frames
    // were stepped afterwards.
    EXPECT_EQ(closeFrame, showFrame + c.framesLater);
    EXPECT_FALSE(sdk.IsAdShowing());
}

// A shown ad closes 1 + closeDelayFrames frames after the request: ReadyDelayed, requested in
// frame 0 with a delay of 3, closes in frame 4. A refusal puts nothing on screen, so the delay
// does not apply and its close comes after 1 frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedBehaviourTest,
    testing::Values(RewardedCase{"Ready", AdBehaviour::Ready, 0, true, true, 1},
                    RewardedCase{"Skip", AdBehaviour::Skip, 0, true, false, 1},
                    RewardedCase{"Unavailable", AdBehaviour::Unavailable, 0, false, false, 1},
                    RewardedCase{"ReadyDelayed", AdBehaviour::Ready, 3, true, true, 4},
                    RewardedCase{"UnavailableIgnoresDelay", AdBehaviour::Unavailable, 3, false, false, 1}),
    [](const auto& info) { return info.param.name; });

// While one ad is on screen a second request is refused and closed alone; the first still closes.
TEST_F(ZorvikSdkTest, ARequestWhileAnAdIsOnScreenIsRefusedAndStillClosed) {
    ZorvikSdkSettings settings;
    settings.closeDelayFrames = 2;
    Started(settings);
    std::vector<std::string> closes;
    EXPECT_TRUE(sdk->ShowInterstitial("ad_interstitial", [&] { closes.push_back("interstitial"); }));
    EXPECT_TRUE(sdk->IsAdShowing());
    // The refusal is told twice: at once by the false return value, and later by the callback with
    // false. Code that waits only for the callback therefore still continues.
    EXPECT_FALSE(sdk->ShowRewarded("ad_rewarded_addCoins",
                                   [&](bool w) { closes.push_back(w ? "watched" : "unwatched"); }));
    EXPECT_TRUE(scenario.Ctx().log.Contains(
        "[AdsSdk] rewarded ad at ad_rewarded_addCoins refused: another ad is on screen"));
    scenario.Step();
    EXPECT_EQ(closes, (std::vector<std::string>{"unwatched"}));
    // The interstitial has a delay of 2, so it closes in the third frame after its request: one
    // step was made above and two are made here.
    scenario.Step(2);
    EXPECT_EQ(closes, (std::vector<std::string>{"unwatched", "interstitial"}));
}

// A close callback may show the next ad at once: the first ad is off screen when it is called.
TEST_F(ZorvikSdkTest, ACloseCallbackCanShowTheNextAd) {
    Started();
    int watchedCount = 0;
    // A named std::function and not an auto lambda, because the body passes itself on to the next
    // request and a lambda cannot name itself.
    std::function<void(bool)> again = [&](bool watched) {
        watchedCount += watched ? 1 : 0;
        // The first two watched closes each request another ad and the third stops the chain, so
        // the count ends at 3 with frames to spare.
        if (watchedCount < 3) {
            EXPECT_TRUE(sdk->ShowRewarded("ad_rewarded_Molba", again));
        }
    };
    ASSERT_TRUE(sdk->ShowRewarded("ad_rewarded_Molba", again));
    scenario.Step(5);
    EXPECT_EQ(watchedCount, 3);
}

// Pending closes die with the SDK: nothing is called into freed memory (sanitizer build).
TEST_F(ZorvikSdkTest, DestroyingTheSdkDropsPendingCallbacks) {
    Started();
    bool called = false;
    sdk->ShowInterstitial("ad_interstitial", [&] { called = true; });
    // Destroyed between the request and the frame that would deliver the close; the steps that
    // follow give a leftover callback the chance to run.
    sdk.reset();
    scenario.Step(3);
    EXPECT_FALSE(called);
}

// A banner requested before the SDK is ready appears once it is; an unavailable one never does.
TEST_F(ZorvikSdkTest, BannerAppearsWhenTheSdkIsReadyUnlessUnavailable) {
    ZorvikSdkSettings settings;
    settings.initFrames = 2;
    sdk = std::make_unique<ZorvikSdk>(scenario.Ctx(), settings);
    ASSERT_EQ(sdk->Initialize(WithKey(appKey)), std::nullopt);
    // The request is remembered, not refused: the banner shows after the two start-up frames
    // without a second call.
    sdk->ShowBanner();
    EXPECT_FALSE(sdk->IsBannerVisible());
    scenario.Step(2);
    EXPECT_TRUE(sdk->IsBannerVisible());
    // No frame is stepped between the change and the check, so visibility is worked out from the
    // current settings when asked.
    sdk->Settings().banner = AdBehaviour::Unavailable;
    EXPECT_FALSE(sdk->IsBannerVisible());
    // Restored first, so that the final false can only come from HideBanner.
    sdk->Settings().banner = AdBehaviour::Ready;
    sdk->HideBanner();
    EXPECT_FALSE(sdk->IsBannerVisible());
}

// Every analytics call is one JSON line: "call", then the arguments in parameter order, with JSON
// arguments embedded keeping their own key order (here deliberately not alphabetical).
TEST_F(ZorvikSdkTest, AnalyticsLinesAreExactJson) {
    Started();
    sdk->TrackLevelStarted("Level_4 (3)", 3, 0, R"j({"battle_type":"fresh"})j");
    sdk->TrackLevelFailed("Level_4 (3)", 3, 0, R"j({"battle_type":"fresh"})j");
    sdk->TrackLevelCompleted("Level_4 (3)", 3, 0, R"j({"battle_type":"fail_restart","stars":2})j");
    // Without the data argument the line has no "data" key at all; the next call passes one and
    // gets it.
    sdk->TrackItemGained("weapon_cannon", 2, ZorvikItemSource::Ads);
    sdk->TrackItemGained("weapon_ice", 3, ZorvikItemSource::Free, R"j({"why":"test"})j");
    sdk->TrackItemLost("weapon_ice", 4, ZorvikItemSource::Ads);
    sdk->TrackSoftCurrencyIncome(130, 20, "money_EarnLevelPrize");
    sdk->TrackSoftCurrencyOutcome(50, 150, "money_BuyWeaponUpgrade");
    sdk->TrackCustomEvent("setupWeapons",
                          R"j({"id":"Level_4 (3)","level":3,"weapon":"knife","levelWeapon":0})j");
    sdk->TrackCustomEvent("usedScroll", R"j({"level":3,"id":"x"})j");
    sdk->TrackRewardedButtonShow("ad_rewarded_Molba");
    sdk->RequestRateApp();
    // A null callback is allowed, and the ad is still shown, closed and recorded.
    sdk->ShowRewarded("ad_rewarded_discount", nullptr);
    // Lets the rewarded ad close before the next request, which fixes the line order:
    // RewardedClosed comes before AdShowFailed. Without it the interstitial would be requested
    // while another ad is on screen.
    scenario.Step();
    sdk->Settings().interstitial = AdBehaviour::Unavailable;
    sdk->ShowInterstitial("ad_interstitial", nullptr);
    // The j delimiter is needed because the tag ends in a parenthesis followed by a quote, which
    // would close a plain raw string early. The failed interstitial has its line already, with no
    // frame stepped after the request.
    EXPECT_EQ(
        sdk->AnalyticsLines(),
        (std::vector<std::string>{
            R"j({"call":"LevelStarted","tag":"Level_4 (3)","level":3,"score":0,"extra":{"battle_type":"fresh"}})j",
            R"j({"call":"LevelFailed","tag":"Level_4 (3)","level":3,"score":0,"extra":{"battle_type":"fresh"}})j",
            R"j({"call":"LevelCompleted","tag":"Level_4 (3)","level":3,"score":0,"extra":{"battle_type":"fail_restart","stars":2}})j",
            R"j({"call":"ItemGained","item":"weapon_cannon","ownedBefore":2,"source":"ads"})j",
            R"j({"call":"ItemGained","item":"weapon_ice","ownedBefore":3,"source":"free","data":{"why":"test"}})j",
            R"j({"call":"ItemLost","item":"weapon_ice","ownedBefore":4,"source":"ads"})j",
            R"j({"call":"SoftCurrencyIncome","amount":130,"totalBefore":20,"place":"money_EarnLevelPrize"})j",
            R"j({"call":"SoftCurrencyOutcome","amount":50,"totalBefore":150,"place":"money_BuyWeaponUpgrade"})j",
            R"j({"call":"CustomEvent","name":"setupWeapons","data":{"id":"Level_4 (3)","level":3,"weapon":"knife","levelWeapon":0}})j",
            R"j({"call":"CustomEvent","name":"usedScroll","data":{"level":3,"id":"x"}})j",
            R"j({"call":"RewardedButtonShow","place":"ad_rewarded_Molba"})j",
            R"j({"call":"RateAppRequested"})j",
            R"j({"call":"RewardedShown","place":"ad_rewarded_discount"})j",
            R"j({"call":"RewardedClosed","place":"ad_rewarded_discount","watched":true})j",
            R"j({"call":"AdShowFailed","format":"interstitial","place":"ad_interstitial","reason":"no interstitial is available"})j",
        }));
    EXPECT_EQ(sdk->RateAppRequests(), 1);
}

TEST_F(ZorvikSdkTest, DataThatIsNotJsonIsSentAsTextWithAWarning) {
    Started();
    // The text breaks off after the colon. It must still be recorded, as an escaped JSON string,
    // so that the line around it stays valid JSON.
    sdk->TrackCustomEvent("usedSkills", "{\"level\":");
    ASSERT_EQ(sdk->AnalyticsLines().size(), 1u);
    EXPECT_EQ(sdk->AnalyticsLines()[0],
              R"j({"call":"CustomEvent","name":"usedSkills","data":"{\"level\":"})j");
    EXPECT_TRUE(
        scenario.Ctx().log.Contains("[AdsSdk] CustomEvent: the data is not valid JSON; sent as text"));
}

// The file gets exactly the in-memory lines, appended across runs; the application key is in none
// of the file, the lines or the log.
TEST_F(ZorvikSdkTest, AnalyticsFileHoldsTheLinesAndNeverTheKey) {
    Testing::TempFolder folder;
    ZorvikSdkSettings settings;
    // The data subfolder does not exist yet, so the SDK has to create it.
    settings.dataDir = folder.Path() / "data";
    std::string expected;
    for (int run = 0; run < 2; ++run) {
        // Each run builds a new SDK with an empty list of lines but the same file, so expected
        // gathers the lines of both runs. Opening the file by truncating it would lose those of
        // run 0.
        Started(settings);
        sdk->TrackLevelStarted("Level_1 (1)", run, 0, "{}");
        sdk->TrackCustomEvent("usedScroll", R"j({"level":1})j");
        sdk->ShowRewarded("ad_rewarded_addCoins", nullptr);
        scenario.Step();
        for (const auto& line : sdk->AnalyticsLines())
            expected += line + "\n";
        EXPECT_EQ(sdk->AnalyticsFile(), settings.dataDir / "analytics.jsonl");
    }
    // The second SDK is still alive here, so its lines must reach the file without waiting for
    // destruction.
    const std::string text = Testing::TempFolder::Read(settings.dataDir / "analytics.jsonl");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find(appKey), std::string::npos);
    EXPECT_FALSE(scenario.Ctx().log.Contains(appKey));
}

TEST_F(ZorvikSdkTest, UnwritableAnalyticsFolderKeepsLinesInMemoryWithOneError) {
    Testing::TempFolder folder;
    ZorvikSdkSettings settings;
    // A regular file takes the folder's path, so neither the folder nor a file inside it can be
    // created.
    settings.dataDir = folder.Write("not-a-folder", "x"); // a file where the folder should be
    Started(settings);
    // Two calls, so that an error reported per line would be counted twice below.
    sdk->TrackRewardedButtonShow("a");
    sdk->TrackRewardedButtonShow("b");
    EXPECT_EQ(sdk->AnalyticsLines().size(), 2u);
    int errors = 0;
    for (const auto& record : scenario.Ctx().log.Records())
        errors += record.text.find("cannot write analytics to") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

} // namespace

namespace {

// The facades find the SDK as a context service: present while it lives, gone with it.
TEST(ZorvikSdkServiceTest, ProvidesItselfWhileAlive) {
    Testing::Scenario scenario;
    {
        // Initialize is not called: construction alone registers the service, and the end of this
        // inner scope removes it while the scenario lives on.
        Platform::ZorvikSdk sdk(scenario.Ctx());
        EXPECT_EQ(scenario.Ctx().services.Find<Platform::ZorvikSdk>(), &sdk);
    }
    EXPECT_EQ(scenario.Ctx().services.Find<Platform::ZorvikSdk>(), nullptr);
}

} // namespace
