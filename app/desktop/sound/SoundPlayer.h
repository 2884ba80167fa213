#pragma once

#include "app/desktop/sound/SoundClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Context;
class PreferencesStore;
} // namespace Engine
namespace Platform {
class SoundEngine;
struct SoundPost;
} // namespace Platform

namespace App::Desktop {

class SoundMixer;

// Plays what the game posts to its sound engine through a mixer: once per frame it reads the posts
// accepted since the last frame and starts their synthesised clips, picks the music loop of the
// current level's biome ("Music_start" and "Music_stop"; the "Music" state "Boss" plays its boss
// variant), and silences the mixer while the engine is muted or paused or the player's mute keys
// say so ("GameSoundsMuted" read as a boolean without regard to case, "audioMuted" = 1).
//
// An effect's clip is its event, refined by the switch the event depends on as set on the posting
// object: "Death" by the "Death" switch (the death kind), "Gun_mount" by the "Weapon" switch. At
// most MaxSameClipPerFrame copies of one clip start in a frame (a crowd dying at once). It reads the
// game only; the simulation never waits on it, so a run sounds or stays silent with the same
// results. The clips are made on first use and kept.
class SoundPlayer {
public:
    static constexpr int MaxSameClipPerFrame = 3;

    explicit SoundPlayer(SoundMixer& mixer) : mixer(mixer) {}

    // Synthesises every effect that has a recipe (a few tens of milliseconds, once at start).
    void Prepare();
    // Once per frame, after the simulation's step.
    void Update(Engine::Context& context, const Platform::SoundEngine& engine);

    // The player's mute keys in the store.
    static bool MutedByKeys(const Engine::PreferencesStore& store);
    // The clip name of a post: "Event" or "Event/Switch".
    static std::string ClipName(const Platform::SoundPost& post, const Platform::SoundEngine& engine);
    std::shared_ptr<const SoundClip> Effect(const std::string& name);
    // The music loop playing, as "biome/boss" (empty when none).
    const std::string& MusicName() const { return musicName; }
    int EffectsStarted() const { return effectsStarted; }

private:
    SoundMixer& mixer;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> effects;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> music;
    std::uint32_t lastPlayingId = 0;
    bool musicOn = false;
    std::string musicName;
    int effectsStarted = 0;
};

} // namespace App::Desktop
