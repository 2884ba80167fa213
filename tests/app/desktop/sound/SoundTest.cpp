// Checks the desktop game's sound: every event of the game's bank has a clip of its own made by the
// synthesiser, the same on every run; the mixer mixes, loops the music and stays under full scale;
// the player's mute keys and the engine's mute silence it (read through the mixer as a test sink);
// and the mixer plays through an SDL2 audio device under the dummy driver.
#include "Scenario.h"
#include "app/desktop/sound/AudioOutput.h"
#include "app/desktop/sound/SoundMixer.h"
#include "app/desktop/sound/SoundPlayer.h"
#include "app/desktop/sound/SoundSynth.h"
#include "engine/Context.h"
#include "engine/store/PreferencesStore.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundEngine.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using App::Desktop::AudioOutput;
using App::Desktop::SoundClip;
using App::Desktop::SoundMixer;
using App::Desktop::SoundPlayer;
using App::Desktop::SoundSynth;

float Energy(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// `frames` stereo frames of the mixer.
std::vector<float> Mixed(SoundMixer& mixer, int frames = 4096) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    mixer.Mix(out.data(), frames);
    return out;
}

std::shared_ptr<const SoundClip> Clip(std::string_view name) {
    return std::make_shared<const SoundClip>(SoundSynth::Effect(name));
}

TEST(SoundSynth, EveryEventOfTheGamesBankSoundsAndIsTheSameEveryRun) {
    std::string error;
    auto bank = Platform::SoundBank::Load(CHESTGUARD_SOURCE_DIR "/content/sound/bank.json", error);
    ASSERT_TRUE(bank) << error;
    for (const std::string& event : bank->EventNames()) {
        if (bank->FindEvent(event) != Platform::SoundEventAction::None) continue; // mute, pause ...
        if (event == "Music_start" || event == "Music_stop") continue;            // the music loop
        const SoundClip clip = SoundSynth::Effect(event);
        EXPECT_GT(Energy(clip.samples), 0.01f) << event;
        EXPECT_LT(clip.Seconds(), 2.0) << event;
        EXPECT_FALSE(clip.loop) << event;
        EXPECT_EQ(clip.samples, SoundSynth::Effect(event).samples) << event;
        for (float s : clip.samples)
            ASSERT_LE(std::abs(s), 1.0f) << event;
    }
}

TEST(SoundSynth, ASwitchValueMakesAClipOfItsOwn) {
    const SoundClip plain = SoundSynth::Effect("Gun_mount");
    const SoundClip knife = SoundSynth::Effect("Gun_mount/Knife");
    const SoundClip cannon = SoundSynth::Effect("Gun_mount/Cannon");
    EXPECT_NE(knife.samples, cannon.samples);
    EXPECT_GT(Energy(knife.samples), 0.01f);
    EXPECT_GT(SoundSynth::Effect("Death/Meteor").Seconds(), SoundSynth::Effect("Death").Seconds())
        << "the meteor's deaths carry their blast";
    (void)plain;
}

TEST(SoundSynth, EachBiomeHasAMusicLoopAndItsBossVariant) {
    const SoundClip robots = SoundSynth::Music(1, false);
    const SoundClip ducks = SoundSynth::Music(7, false);
    const SoundClip boss = SoundSynth::Music(1, true);
    EXPECT_TRUE(robots.loop);
    EXPECT_GT(robots.Seconds(), 4.0);
    EXPECT_LT(robots.Seconds(), 20.0);
    EXPECT_GT(Energy(robots.samples), 0.02f);
    EXPECT_NE(robots.samples, ducks.samples);
    EXPECT_LT(boss.Seconds(), robots.Seconds()) << "the boss tune runs faster";
    // A biome out of the table's range plays the nearest one, never reads past it.
    EXPECT_EQ(SoundSynth::Music(99, false).samples, SoundSynth::Music(13, false).samples);
    EXPECT_EQ(SoundSynth::Music(-3, false).samples, SoundSynth::Music(0, false).samples);
}

TEST(SoundMixer, MixesEffectsLoopsMusicAndStaysUnderFullScale) {
    SoundMixer mixer;
    EXPECT_EQ(Energy(Mixed(mixer)), 0.0f) << "nothing playing is silence";

    mixer.Play(Clip("Button"));
    EXPECT_GT(Energy(Mixed(mixer, 1024)), 0.01f);
    Mixed(mixer, SoundClip::SampleRate); // a second later the click is over
    EXPECT_EQ(mixer.ActiveEffects(), 0);

    // The music loops: past its length it still sounds.
    auto loop = std::make_shared<SoundClip>();
    loop->loop = true;
    loop->samples.assign(100, 0.5f);
    mixer.SetMusic(loop);
    const auto looped = Mixed(mixer, 1000);
    EXPECT_GT(std::abs(looped[2 * 950]), 0.1f);

    // Many loud effects at once stay under full scale, and at most MaxVoices play.
    auto loud = std::make_shared<SoundClip>();
    loud->samples.assign(5000, 1.0f);
    for (int i = 0; i < 40; ++i)
        mixer.Play(loud);
    EXPECT_EQ(mixer.ActiveEffects(), SoundMixer::MaxVoices);
    for (float s : Mixed(mixer, 1000))
        ASSERT_LT(std::abs(s), 1.0f);
}

TEST(SoundMixer, MuteSilencesEverythingAndDropsEffectsStartedMeanwhile) {
    SoundMixer mixer;
    mixer.SetMusic(std::make_shared<const SoundClip>(SoundSynth::Music(2, false)));
    mixer.Play(Clip("Cannon"));
    mixer.SetMuted(true);
    mixer.Play(Clip("Win"));
    EXPECT_EQ(mixer.ActiveEffects(), 0);
    EXPECT_EQ(Energy(Mixed(mixer)), 0.0f);
    mixer.SetMuted(false);
    EXPECT_GT(Energy(Mixed(mixer)), 0.0f) << "the music comes back after the mute";
    EXPECT_EQ(mixer.ActiveEffects(), 0);
}

// The game's sound engine with a small bank, and a player reading its posts into a mixer.
class SoundPlayerTest : public testing::Test {
protected:
    SoundPlayerTest() {
        std::string error;
        auto bank = Platform::SoundBank::Parse(R"j({
            "name": "Test",
            "events": ["Death", "Gun_mount", "Win", "Music_start", "Music_stop",
                       {"name": "Mute", "action": "mute"}, {"name": "Unmute", "action": "unmute"}],
            "states": {"Music": ["Default", "Boss"]},
            "switches": {"Death": ["Meteor", "Knife"], "Weapon": ["Knife"]}
        })j",
                                               "test", error);
        EXPECT_TRUE(bank) << error;
        sound.AddBank(std::move(*bank));
        object = scenario.Create("sender");
    }
    void Frame() {
        scenario.Step();
        player.Update(scenario.Ctx(), sound);
    }

    Testing::Scenario scenario;
    Platform::SoundEngine sound{scenario.Ctx()};
    SoundMixer mixer;
    SoundPlayer player{mixer};
    Engine::GameObject* object = nullptr;
};

TEST_F(SoundPlayerTest, PostsPlayTheirEventRefinedByTheObjectsSwitch) {
    sound.SetSwitch("Death", "Meteor", *object);
    sound.PostEvent("Death", *object);
    ASSERT_EQ(sound.Posts().size(), 1u);
    EXPECT_EQ(SoundPlayer::ClipName(sound.Posts().back(), sound), "Death/Meteor");
    Frame();
    EXPECT_EQ(mixer.ActiveEffects(), 1);
    EXPECT_GT(Energy(Mixed(mixer)), 0.01f);
    // Posts already played are not played again.
    Frame();
    EXPECT_EQ(player.EffectsStarted(), 1);

    // A crowd dying in one frame starts only a few copies of its clip.
    for (int i = 0; i < 30; ++i)
        sound.PostEvent("Death", *object);
    sound.PostEvent("Win", *object);
    Frame();
    EXPECT_EQ(player.EffectsStarted(), 1 + SoundPlayer::MaxSameClipPerFrame + 1);
}

TEST_F(SoundPlayerTest, MusicFollowsStartStopAndTheBossState) {
    sound.PostEvent("Music_start", *object);
    Frame();
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_EQ(player.MusicName(), "0");
    sound.SetState("Music", "Boss");
    Frame();
    EXPECT_EQ(player.MusicName(), "0/boss");
    sound.PostEvent("Music_stop", *object);
    Frame();
    EXPECT_FALSE(mixer.MusicPlaying());

    // Started while muted, the music is there once the sound comes back.
    sound.PostEvent("Mute", *object);
    sound.PostEvent("Music_start", *object);
    Frame();
    sound.PostEvent("Unmute", *object);
    Frame();
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_GT(Energy(Mixed(mixer)), 0.0f);
}

// Each of the player's mute keys, and the engine's own mute, silences the mixer on its own.
TEST_F(SoundPlayerTest, TheMuteKeysAndTheEngineMuteSilenceTheMixer) {
    struct Case {
        const char* what;
        std::function<void(Engine::PreferencesStore&, Platform::SoundEngine&, Engine::GameObject&)> mute;
    };
    const Case cases[] = {
        {"GameSoundsMuted True",
         [](auto& store, auto&, auto&) { store.SetString("GameSoundsMuted", "True"); }},
        {"GameSoundsMuted in capitals",
         [](auto& store, auto&, auto&) { store.SetString("GameSoundsMuted", "TRUE"); }},
        {"audioMuted 1", [](auto& store, auto&, auto&) { store.SetInt("audioMuted", 1); }},
        {"the Mute event", [](auto&, auto& engine, auto& o) { engine.PostEvent("Mute", o); }},
    };
    for (const Case& c : cases) {
        Engine::PreferencesStore& store = *scenario.Ctx().store;
        store.DeleteAll();
        sound.PostEvent("Unmute", *object);
        sound.PostEvent("Music_start", *object);
        Frame();
        ASSERT_FALSE(mixer.Muted()) << c.what;
        ASSERT_GT(Energy(Mixed(mixer)), 0.0f) << c.what;

        c.mute(store, sound, *object);
        sound.PostEvent("Win", *object);
        Frame();
        EXPECT_TRUE(mixer.Muted()) << c.what;
        EXPECT_EQ(Energy(Mixed(mixer)), 0.0f) << c.what;
    }
    Engine::PreferencesStore& store = *scenario.Ctx().store;
    store.DeleteAll();
    store.SetString("GameSoundsMuted", "False");
    store.SetInt("audioMuted", 0);
    EXPECT_FALSE(SoundPlayer::MutedByKeys(store));
}

// Through a real SDL2 audio device: the dummy driver pulls the mixer at the real pace.
TEST(AudioOutput, PlaysTheMixerThroughSdlUnderTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundMixer mixer;
    AudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(mixer, error)) << error;
    EXPECT_EQ(output.Driver(), "dummy");
    mixer.Play(Clip("Complete"));
    auto waitFor = [&](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return mixer.Peak() > 0.05f; })) << "frames mixed: " << mixer.FramesMixed();

    mixer.SetMusic(std::make_shared<const SoundClip>(SoundSynth::Music(3, false)));
    mixer.SetMuted(true);
    const std::int64_t before = mixer.FramesMixed();
    ASSERT_TRUE(waitFor([&] { return mixer.FramesMixed() > before + 2048; }));
    mixer.ResetPeak();
    const std::int64_t muted = mixer.FramesMixed();
    ASSERT_TRUE(waitFor([&] { return mixer.FramesMixed() > muted + 4096; }));
    EXPECT_EQ(mixer.Peak(), 0.0f) << "the device played while muted";
    output.Close();
    EXPECT_FALSE(output.IsOpen());
}

} // namespace
