// Checks the ads facade's rules: interstitials without an ad, rewarded ads with the sound muted
// around them (unless the player muted it), ads switched off in a debug build, the level status of
// level events, the rate-the-app request and the custom-event JSON.
#include "GameScenario.h"
#include "game/common/BuildInfo.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bridge = ZorvikBridge::ZorvikBridge;
using ZorvikBridge::LevelStatus;

// Sets up a scenario whose audio controller knows just three event names, so a test can count what
// the facade posts. The settings come in by value and are handed to the scenario at construction,
// so a test has to finish changing them before it builds the fixture.
struct Fixture {
    explicit Fixture(Platform::ZorvikSdkSettings settings = Testing::GameScenario::ImmediateSdk()) : s(7, settings) {
        Engine::GameObject* go = s.Create("Loader");
        audio = go->AddComponent<Audio::AudioController>();
        for (const char* e : {"Mute", "Unmute", "Button"}) audio->m_audioDictionary[e] = {e};
        audio->LoadAudioBank();
    }
    // DebugBuild is static and outlives the fixture. Without this reset, a test that turns it on
    // would pass the debug rules to the tests that run after it.
    ~Fixture() { Base::BuildInfo::DebugBuild = false; }
    // Counts over the scenario's whole list of posts, not since the last call: after one Mute and
    // one Unmute each name still gives 1. The cast is needed because s is const inside a const
    // method.
    int Posted(const std::string& event) const {
        const auto& posts = const_cast<Testing::GameScenario&>(s).Sound().Posts();
        return static_cast<int>(std::count_if(posts.begin(), posts.end(),
                                              [&](const Platform::SoundPost& p) { return p.eventName == event; }));
    }
    Testing::GameScenario s;
    Audio::AudioController* audio = nullptr;
};

// With no ad to show, the callback has to run inside the call itself, since no step separates the
// call from the check.
TEST(ZorvikBridge, InterstitialWithoutAnAdClosesAtOnce) {
    Platform::ZorvikSdkSettings settings = Testing::GameScenario::ImmediateSdk();
    settings.interstitial = Platform::AdBehaviour::Unavailable;
    Fixture f(settings);
    int closed = 0;
    Bridge::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    Bridge::ShowInterstitial(nullptr); // no callback: only the log line
    EXPECT_TRUE(f.s.Ctx().log.Contains("[Zorvik] Showing interstitial"));
}

// The count must still be 0 when the call returns. A caller therefore can't count on the callback
// having run by its next statement.
TEST(ZorvikBridge, InterstitialWithAnAdClosesInALaterFrame) {
    Fixture f;
    int closed = 0;
    Bridge::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(f.s.UpdateUntil(5, [&] { return closed == 1; }));
}

// Each pass builds its own fixture, so neither the stored mute setting nor the post counts of the
// first pass reach the second.
TEST(ZorvikBridge, RewardedMutesAroundTheAdUnlessThePlayerMutedTheSound) {
    for (bool playerMuted : {false, true}) {
        Fixture f;
        if (playerMuted) f.s.Ctx().store->SetInt("audioMuted", 1);
        bool watched = false;
        Bridge::ShowRewarded("ad_rewarded_SkillClaim", [&](bool w) { watched = w; });
        // Checked before any step: the sound has to be muted by the time ShowRewarded returns.
        // Unmute is looked for only after the steps that let the ad close.
        EXPECT_EQ(f.Posted("Mute"), playerMuted ? 0 : 1);
        f.s.Step(3);
        EXPECT_TRUE(watched);
        // A player who muted the sound must not get it back because of an ad, so in that pass
        // neither event is posted.
        EXPECT_EQ(f.Posted("Unmute"), playerMuted ? 0 : 1);
        EXPECT_TRUE(f.s.Ctx().log.Contains("[Zorvik] Closing rewarded ad with state (watched) True"));
        EXPECT_TRUE(f.s.Ctx().log.Contains("[Zorvik] Showing rewarded ad at ad_rewarded_SkillClaim"));
    }
}

TEST(ZorvikBridge, DisabledAdsInADebugBuildCountAsWatchedWithoutSound) {
    Fixture f;
    Base::BuildInfo::DebugBuild = true;
    // The shortcut needs both this switch and the debug build. The second half of the test clears
    // only DebugBuild and gets ads again.
    Bridge::ADsDisabled = true;
    bool watched = false;
    int closed = 0;
    Bridge::ShowRewarded("ad_rewarded_unlockWeapon", [&](bool w) { watched = w; });
    Bridge::ShowInterstitial([&] { ++closed; });
    // No step has run, so both callbacks were called inside their own calls.
    EXPECT_TRUE(watched);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.Posted("Mute"), 0);
    EXPECT_TRUE(f.s.Ctx().log.Contains("[Zorvik] ADs disabled, Skipping"));
    // In a release build the switch does not short-cut ads.
    Base::BuildInfo::DebugBuild = false;
    // Cleared so that the true left by the skipped ad can't be taken for the result of the next
    // one.
    watched = false;
    Bridge::ShowRewarded("ad_rewarded_unlockWeapon", [&](bool w) { watched = w; });
    // False here means that the ad is still open, not that it was refused. The single Mute, after
    // a count of 0 above, comes from this call.
    EXPECT_FALSE(watched);
    EXPECT_EQ(f.Posted("Mute"), 1);
}

// A failure event carries the status as it was before that failure, and only then does the status
// move on: the first failure of level 3 reports fresh, the second fail_restart.
TEST(ZorvikBridge, LevelStatusFollowsFailuresAndSelections) {
    Fixture f;
    // Reads whichever line came last, so it has to be called straight after the tracking call it
    // checks.
    auto lastLevelLine = [&] { return f.s.Sdk().AnalyticsLines().back(); };
    Bridge::TrackLevelFailed(3);
    EXPECT_NE(lastLevelLine().find("\"battle_type\":\"fresh\""), std::string::npos);
    Bridge::TrackLevelFailed(3);
    EXPECT_NE(lastLevelLine().find("\"battle_type\":\"fail_restart\""), std::string::npos);
    Bridge::ResetLevelStatus();
    Bridge::TrackLevelStarted(4);
    EXPECT_NE(lastLevelLine().find("\"battle_type\":\"fresh\""), std::string::npos);
    Bridge::SetCurrentLevelStatusAsRestartAfterComplete();
    Bridge::TrackLevelCompleted(4, 3);
    // The closing brace is part of the searched text, so stars has to be the last field of that
    // object.
    EXPECT_NE(lastLevelLine().find("{\"battle_type\":\"complete_restart\",\"stars\":3}"), std::string::npos);
    // Completing a level reports the status but leaves it as it was.
    EXPECT_EQ(Bridge::currentLevelStatus, LevelStatus::complete_restart);
    EXPECT_TRUE(f.s.Ctx().log.Contains("[Zorvik] Level 4 - Untitled (4) completed."));
}

// Of the stored values tried, only 0 asks for a rating. An absent key has to behave like the
// tutorial's -1, not like 0, so the default used for reading it matters.
TEST(ZorvikBridge, RateAppOnlyAtTheFirstRegularLevel) {
    struct Case {
        const char* name;
        int gameLevel; // -2: absent
        int requests;
    };
    for (Case c : {Case{"absent", -2, 0}, Case{"tutorial", -1, 0}, Case{"first level", 0, 1}, Case{"later", 1, 0}}) {
        // A new fixture for each row starts the request counter at zero.
        Fixture f;
        if (c.gameLevel != -2) f.s.Ctx().store->SetInt("GameLevel", c.gameLevel);
        Bridge::GameFirstStart();
        EXPECT_EQ(f.s.Sdk().RateAppRequests(), c.requests) << c.name;
    }
}

TEST(ZorvikBridge, CustomEventKeepsInsertionOrder) {
    Fixture f;
    // The ordered type is what keeps this order. The plain nlohmann::json sorts its keys and would
    // put levelWeapon before weapon.
    nlohmann::ordered_json data;
    data["id"] = "Level_3 (4)";
    data["level"] = 4;
    data["weapon"] = "knife";
    data["levelWeapon"] = 2;
    Bridge::TrackCustomEvent("setupWeapons", data);
    EXPECT_TRUE(f.s.Ctx().log.Contains(
        R"js([Zorvik] Tracking event setupWeapons with data {"id":"Level_3 (4)","level":4,"weapon":"knife","levelWeapon":2})js"));
}

// The flags are stored as integers and read as booleans. Two are set to 1 here; AdditionalSounds
// is expected to be true with the settings as ImmediateSdk gives them.
TEST(ZorvikBridge, RemoteFlagsReadTheGameConfiguration) {
    Platform::ZorvikSdkSettings settings = Testing::GameScenario::ImmediateSdk();
    settings.remoteConfig.Harder = 1;
    settings.remoteConfig.spinIsEnabled = 1;
    Fixture f(settings);
    EXPECT_TRUE(Bridge::Harder());
    EXPECT_TRUE(Bridge::SpinIsEnabled());
    EXPECT_FALSE(Bridge::ExtendedEdition());
    EXPECT_FALSE(Bridge::GreedyMode());
    EXPECT_TRUE(Bridge::AdditionalSounds());
}

TEST(ZorvikBridge, WaitForInitializationReportsProgressUntilReady) {
    Platform::ZorvikSdkSettings settings;
    // Spreads the initialization over several frames, so there is progress to report before it is
    // ready.
    settings.initFrames = 4;
    Testing::GameScenario s(1, settings);
    // An empty component, needed only as something to start the coroutine on.
    struct Host : Engine::Component {};
    auto* host = s.Create("host")->AddComponent<Host>();
    std::vector<float> progress;
    auto task = host->StartCoroutine(Bridge::WaitForInitialization([&](float p) { progress.push_back(p); }));
    EXPECT_TRUE(s.UpdateUntil(20, [&] { return !task.IsRunning(); }));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The callback is not given a final 1. Code that fills a bar from it has to complete the bar
    // itself.
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_TRUE(s.Ctx().log.Contains("[Zorvik] Initialization progress: 0"));
}

TEST(AudioController, UnknownNamesPostNothingAndLogNothing) {
    Fixture f;
    // Taken after the fixture's own set-up, so the later comparison sees only lines added by the
    // unknown name.
    const std::size_t lines = f.s.Ctx().log.Records().size();
    f.audio->SendAudioEvent("NotInTheTable");
    EXPECT_TRUE(f.s.Sound().Posts().empty() || f.Posted("NotInTheTable") == 0);
    EXPECT_EQ(f.s.Ctx().log.Records().size(), lines);
    // A known name is posted once, which shows that the silence above was due to the name and not
    // to a controller that never posts.
    f.audio->SendAudioEvent("Button");
    EXPECT_EQ(f.Posted("Button"), 1);
}

} // namespace
