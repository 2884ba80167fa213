/*
 * Drives a SoundEngine inside a scenario's context and checks what it records, plays and logs. The
 * fixture adds one small bank and sets a play hook that collects event names; tests then post
 * events or set values on scenario objects and read back the posts, the collected names and the
 * log. Accepted posts are recorded even when silent, while the hook receives just the audible
 * ones. The final test builds its own engine without the fixture, to watch it appear in the
 * context's services and leave them again.
 */
#include "platform/sound/SoundEngine.h"

#include "Scenario.h"
#include "platform/sound/SoundEmitter.h"
#include "platform/sound/SoundListener.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Platform::SoundBank;
using Platform::SoundEngine;
using Platform::SoundPost;

// Parsed by the fixture and also written to a file by the reload test, so both banks carry the
// name "Test". The default of "Speed" differs from both ends of its range, which lets a test tell
// an unset value from a clamped one.
constexpr const char* bankText = R"j({
    "name": "Test",
    "events": ["Win", "Death", {"name": "Mute", "action": "mute"}, {"name": "Unmute", "action": "unmute"},
               {"name": "Pause", "action": "pause"}, {"name": "Resume", "action": "resume"}],
    "states": {"Music": ["Default", "Boss"]},
    "switches": {"Death": ["Meteor", "Knife"]},
    "parameters": [{"name": "Speed", "min": 0, "max": 10, "default": 1}]
})j";

class SoundEngineTest : public testing::Test {
protected:
    SoundEngineTest() {
        std::string error;
        auto bank = SoundBank::Parse(bankText, "test", error);
        // ASSERT_TRUE returns from the function it is used in, which a constructor does not allow,
        // hence the expectation.
        EXPECT_TRUE(bank) << error;
        sound.AddBank(std::move(*bank));
        sound.SetPlayHook([this](const SoundPost& post) { heard.push_back(post.eventName); });
    }
    // Counts warnings from the whole context, not just the sound engine's, so an exact count also
    // catches unexpected ones.
    int Warnings() {
        int n = 0;
        for (const auto& r : scenario.Ctx().log.Records())
            n += r.level == Engine::LogLevel::Warning ? 1 : 0;
        return n;
    }

    // The order of these members matters: the engine is built from the scenario's context, so the
    // scenario comes first and, as members are destroyed in reverse, outlives it.
    Testing::Scenario scenario;
    SoundEngine sound{scenario.Ctx()};
    std::vector<std::string> heard;
};

// Posts are recorded with their object and frame, the object gets an emitter, and ids count up.
TEST_F(SoundEngineTest, RecordsEveryAcceptedPost) {
    auto* chest = scenario.Create("chest");
    auto* hud = scenario.Create("hud");
    EXPECT_EQ(sound.PostEvent("Win", *chest), 1u);
    // Two frames pass between the posts, so they are recorded at frames 0 and 2.
    scenario.Step(2);
    EXPECT_EQ(sound.PostEvent("Death", *hud), 2u);
    ASSERT_EQ(sound.Posts().size(), 2u);
    EXPECT_EQ(sound.Posts()[0].eventName, "Win");
    EXPECT_EQ(sound.Posts()[0].objectName, "chest");
    EXPECT_EQ(sound.Posts()[0].frame, 0);
    EXPECT_EQ(sound.Posts()[0].object.Get(), chest);
    EXPECT_EQ(sound.Posts()[1].objectName, "hud");
    EXPECT_EQ(sound.Posts()[1].frame, 2);
    // The test added no emitter itself; the post did.
    EXPECT_NE(chest->GetComponent<Platform::SoundEmitter>(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Win", "Death"}));
}

// Unknown names never reach the record or the hook; each is one warning naming it.
TEST_F(SoundEngineTest, UnknownNamesAreWarnedAndIgnored) {
    auto* stand = scenario.Create("stand");
    // Ids start at 1, so 0 marks a refused post. The name differs from "Win" only in case.
    EXPECT_EQ(sound.PostEvent("win", *stand), 0u);
    EXPECT_TRUE(scenario.Ctx().log.Contains("[Sound] unknown event 'win' posted on 'stand'; ignored"));
    EXPECT_FALSE(sound.SetState("Music", "Battle"));
    EXPECT_TRUE(scenario.Ctx().log.Contains("[Sound] unknown state 'Battle' of group 'Music'; ignored"));
    // Here the group itself is unknown, so the message names the group alone; above, the group
    // exists and the value is at fault.
    EXPECT_FALSE(sound.SetState("Weather", "Rain"));
    EXPECT_TRUE(scenario.Ctx().log.Contains("[Sound] unknown state group 'Weather'; ignored"));
    EXPECT_FALSE(sound.SetSwitch("Death", "Cannon", *stand));
    EXPECT_TRUE(
        scenario.Ctx().log.Contains("[Sound] unknown switch 'Cannon' of group 'Death' on 'stand'; ignored"));
    EXPECT_FALSE(sound.SetRtpc("Volume", 1.0f));
    EXPECT_TRUE(scenario.Ctx().log.Contains("[Sound] unknown parameter 'Volume'; ignored"));
    // One event, two states, one switch and one parameter were refused, which makes five warnings
    // and shows that none was logged twice.
    EXPECT_EQ(Warnings(), 5);
    EXPECT_TRUE(sound.Posts().empty());
    EXPECT_TRUE(heard.empty());
    // The refused switch left nothing behind: an unset switch reads as an empty string.
    EXPECT_EQ(sound.Switch("Death", *stand), "");
}

TEST_F(SoundEngineTest, StatesAreGlobalAndSwitchesPerObject) {
    auto* a = scenario.Create("a");
    auto* b = scenario.Create("b");
    // A state that was never set reads as empty, not as the group's first value, "Default".
    EXPECT_EQ(sound.State("Music"), "");
    EXPECT_TRUE(sound.SetState("Music", "Boss"));
    EXPECT_EQ(sound.State("Music"), "Boss");
    EXPECT_TRUE(sound.SetSwitch("Death", "Meteor", *a));
    EXPECT_TRUE(sound.SetSwitch("Death", "Knife", *b));
    // Read after both objects were set, so a value shared between them would show "Knife" here.
    EXPECT_EQ(sound.Switch("Death", *a), "Meteor");
    EXPECT_EQ(sound.Switch("Death", *b), "Knife");
}

TEST_F(SoundEngineTest, ParametersClampAndFallBackFromObjectToGlobalToDefault) {
    auto* a = scenario.Create("a");
    auto* b = scenario.Create("b");
    EXPECT_EQ(sound.Rtpc("Speed", a), 1.0f);
    // Out-of-range values are accepted and clamped to 0..10: the global 50 becomes 10, and the -3
    // set for one object becomes 0.
    EXPECT_TRUE(sound.SetRtpc("Speed", 50.0f));
    EXPECT_TRUE(sound.SetRtpc("Speed", -3.0f, a));
    EXPECT_EQ(sound.Rtpc("Speed", a), 0.0f);
    // This object has no value of its own, so it gets the global 10, not the bank's default of 1.
    EXPECT_EQ(sound.Rtpc("Speed", b), 10.0f);
    EXPECT_EQ(sound.Rtpc("Speed"), 10.0f);
    EXPECT_EQ(sound.Rtpc("Volume"), std::nullopt);
}

// Muted or paused posts are still recorded (as not audible) but never reach the hook; the bank's
// Mute/Unmute/Pause/Resume events drive the same switches as SetMuted.
TEST_F(SoundEngineTest, MuteAndPauseSilenceTheHookButNotTheRecord) {
    auto* facade = scenario.Create("facade");
    sound.PostEvent("Mute", *facade);
    EXPECT_TRUE(sound.IsMuted());
    sound.PostEvent("Win", *facade);
    sound.PostEvent("Unmute", *facade);
    sound.PostEvent("Pause", *facade);
    sound.PostEvent("Death", *facade);
    sound.PostEvent("Resume", *facade);
    // SetMuted posts nothing, so it adds no entry to the list compared below.
    sound.SetMuted(true);
    sound.PostEvent("Win", *facade);
    sound.SetMuted(false);
    sound.PostEvent("Death", *facade);
    std::vector<std::pair<std::string, bool>> recorded;
    for (const auto& p : sound.Posts())
        recorded.emplace_back(p.eventName, p.audible);
    // An event's action takes effect before its own audibility is decided: "Mute" and "Pause" are
    // already silent themselves, while "Unmute" and "Resume" can be heard.
    EXPECT_EQ(recorded, (std::vector<std::pair<std::string, bool>>{{"Mute", false},
                                                                   {"Win", false},
                                                                   {"Unmute", true},
                                                                   {"Pause", false},
                                                                   {"Death", false},
                                                                   {"Resume", true},
                                                                   {"Win", false},
                                                                   {"Death", true}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Unmute", "Resume", "Death"}));
}

// The game reloads its bank at every restart: that must be harmless; unloading forgets the names.
TEST_F(SoundEngineTest, ReloadingABankIsHarmlessAndUnloadingForgetsItsNames) {
    Testing::TempFolder folder;
    const auto file = folder.Write("bank.json", bankText);
    // The fixture has already added a bank of this name. LoadBank returns an error text or
    // nullopt, so the repeat counts as success and is merely logged.
    EXPECT_EQ(sound.LoadBank(file), std::nullopt);
    EXPECT_TRUE(scenario.Ctx().log.Contains("[Sound] bank 'Test' is already loaded"));
    auto* object = scenario.Create("o");
    EXPECT_NE(sound.PostEvent("Win", *object), 0u);
    EXPECT_TRUE(sound.UnloadBank("Test"));
    EXPECT_FALSE(sound.IsBankLoaded("Test"));
    // With the last bank gone the post is refused, and the message adds that no bank is loaded.
    EXPECT_EQ(sound.PostEvent("Win", *object), 0u);
    EXPECT_TRUE(scenario.Ctx().log.Contains(
        "[Sound] unknown event 'Win' posted on 'o' (no bank is loaded); ignored"));
    // False because the first call already removed it.
    EXPECT_FALSE(sound.UnloadBank("Test"));
    EXPECT_EQ(sound.LoadBank(file), std::nullopt);
    EXPECT_NE(sound.PostEvent("Win", *object), 0u);
}

TEST_F(SoundEngineTest, ABrokenBankIsLoggedAndLeavesTheLoadedOnes) {
    Testing::TempFolder folder;
    // The name is valid but event 0 is a number, and one bad entry refuses the whole file.
    const auto file = folder.Write("broken.json", R"j({"name": "Other", "events": [1]})j");
    const auto error = sound.LoadBank(file);
    ASSERT_TRUE(error);
    EXPECT_TRUE(scenario.Ctx().log.Contains(*error));
    EXPECT_FALSE(sound.IsBankLoaded("Other"));
    EXPECT_TRUE(sound.IsBankLoaded("Test"));
}

// A post on an object already being destroyed is ignored; the record's handle empties once the
// object is freed, so a late reader never touches freed memory.
TEST_F(SoundEngineTest, DestroyedObjectsAreNeverTouched) {
    auto* character = scenario.Create("guid-1");
    sound.PostEvent("Death", *character);
    scenario.Ctx().Destroy(character);
    // Destroy leaves the object in place until the next step, so it can still be passed here and
    // named in the log.
    EXPECT_EQ(sound.PostEvent("Death", *character), 0u);
    EXPECT_TRUE(scenario.Ctx().log.Contains(
        "[Sound] event 'Death' on 'guid-1' ignored: the object is being destroyed"));
    // The step frees the object, after which the raw pointer must not be used; the record is read
    // through its handle and its own copy of the name.
    scenario.Step();
    ASSERT_EQ(sound.Posts().size(), 1u);
    EXPECT_FALSE(sound.Posts()[0].object);
    EXPECT_EQ(sound.Posts()[0].objectName, "guid-1");
}

// An emitter with no listeners of its own is heard by the enabled default listeners.
TEST_F(SoundEngineTest, EmittersUseTheirOwnListenersElseTheDefaultOnes) {
    auto* camera = scenario.Create("camera");
    auto* main = camera->AddComponent<Platform::SoundListener>();
    auto* other = scenario.Create("other")->AddComponent<Platform::SoundListener>();
    // Listeners count as default unless told otherwise, which is why the camera's needs no such
    // call.
    other->SetDefault(false);
    auto* emitterObject = scenario.Create("emitter");
    // This post also creates the emitter that is fetched below.
    sound.PostEvent("Win", *emitterObject);
    EXPECT_EQ(sound.ListenersOf(*emitterObject), (std::vector<Platform::SoundListener*>{main}));
    auto* emitter = emitterObject->GetComponent<Platform::SoundEmitter>();
    emitter->SetListeners({other});
    // The emitter's own list replaces the defaults, and a listener in it need not be a default
    // one.
    EXPECT_EQ(sound.ListenersOf(*emitterObject), (std::vector<Platform::SoundListener*>{other}));
    emitter->ResetListenersToDefault();
    // The camera's was the sole default listener, so disabling it leaves nobody to hear the
    // emitter.
    main->SetEnabled(false);
    EXPECT_TRUE(sound.ListenersOf(*emitterObject).empty());
}

} // namespace

namespace {

// The sound facade finds the engine as a context service: present while it lives, gone with it.
TEST(SoundEngineServiceTest, ProvidesItselfWhileAlive) {
    // The scenario sits outside the inner block so that its services can still be asked once the
    // engine is gone.
    Testing::Scenario scenario;
    {
        Platform::SoundEngine sound(scenario.Ctx());
        EXPECT_EQ(scenario.Ctx().services.Find<Platform::SoundEngine>(), &sound);
    }
    EXPECT_EQ(scenario.Ctx().services.Find<Platform::SoundEngine>(), nullptr);
}

} // namespace
