/*
 * Turns the sound engine's posts into clips for the mixer. Each Update walks the posts that are
 * new since the last one, plays the audible ones as effects, passes the mute state on and then
 * picks the music for the selected level and music state. Clips are synthesised on first use and
 * cached by name, so later plays share one object; Prepare fills the effect cache ahead of time.
 */
#include "app/desktop/sound/SoundPlayer.h"

#include "app/desktop/sound/SoundMixer.h"
#include "app/desktop/sound/SoundSynth.h"
#include "engine/Context.h"
#include "engine/store/PreferencesStore.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"
#include "platform/sound/SoundEngine.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace App::Desktop {

namespace {

// The switch group that refines an event's clip, if any.
std::string_view SwitchGroupOf(std::string_view event) {
    if (event == "Death") return "Death";
    if (event == "Gun_mount") return "Weapon";
    return {};
}

// Deaths come by the dozen: each sits under the weapons' own sounds.
float GainOf(std::string_view event) {
    return event == "Death" ? 0.55f : 1.0f;
}

bool IsTrue(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    // "True" and "TRUE" pass, "1" does not.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

} // namespace

void SoundPlayer::Prepare() {
    for (std::string_view name : SoundSynth::RecipeNames())
        Effect(std::string(name));
}

bool SoundPlayer::MutedByKeys(const Engine::PreferencesStore& store) {
    // Either key mutes on its own.
    return IsTrue(store.GetString("GameSoundsMuted", "false")) ||
           store.GetInt(LevelsData::SavedProgress::AudioMutedKey, 0) == 1;
}

std::string SoundPlayer::ClipName(const Platform::SoundPost& post, const Platform::SoundEngine& engine) {
    std::string name = post.eventName;
    const std::string_view group = SwitchGroupOf(post.eventName);
    // A "Death" post whose object has the switch value "X" becomes "Death/X". The plain event name
    // stays when the event has no group, the handle yields no object or the value is empty.
    if (const Engine::GameObject* object = post.object.Get(); object && !group.empty()) {
        const std::string_view value = engine.Switch(group, *object);
        if (!value.empty()) name.append("/").append(value);
    }
    return name;
}

std::shared_ptr<const SoundClip> SoundPlayer::Effect(const std::string& name) {
    auto found = effects.find(name);
    if (found == effects.end())
        found = effects.emplace(name, std::make_shared<const SoundClip>(SoundSynth::Effect(name))).first;
    return found->second;
}

void SoundPlayer::Update(Engine::Context& context, const Platform::SoundEngine& engine) {
    // The posts since the last frame: those with a playing id above the last one seen (ids grow by
    // one per post; the kept history is longer than any frame's posts).
    const auto& posts = engine.Posts();
    auto first = posts.end();
    // Walks back from the newest post: with 7 as the last id seen and posts 5 to 9 kept, first
    // stops at 8.
    while (first != posts.begin() && std::prev(first)->playingId > lastPlayingId)
        --first;
    std::map<std::string, int, std::less<>> startedThisFrame;
    for (auto it = first; it != posts.end(); ++it) {
        const Platform::SoundPost& post = *it;
        lastPlayingId = post.playingId;
        // Music posts are handled before the audible check, so they count even when marked
        // inaudible.
        if (post.eventName == "Music_start") {
            musicOn = true;
            continue;
        }
        if (post.eventName == "Music_stop") {
            musicOn = false;
            continue;
        }
        if (!post.audible) continue;
        const std::string name = ClipName(post, engine);
        // Counts full clip names, so the switch variants of one event each have their own limit.
        if (++startedThisFrame[name] > MaxSameClipPerFrame) continue;
        mixer.Play(Effect(name), GainOf(post.eventName));
        ++effectsStarted;
    }

    mixer.SetMuted(engine.IsMuted() || engine.IsPaused() || MutedByKeys(*context.store));

    std::string wanted;
    int biome = 0;
    const bool boss = engine.State("Music") == "Boss";
    if (musicOn) {
        if (const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
            loader && loader->SelectedLevel())
            biome = static_cast<int>(loader->SelectedLevel()->biomType);
        // Biome 2 gives "2", or "2/boss" in the boss state; without a selected level biome 0 is
        // used. The name stays empty while the music is off.
        wanted = std::to_string(biome) + (boss ? "/boss" : "");
    }
    // Leaves a running track alone until its biome, boss state or on/off state changes.
    if (wanted == musicName) return;
    musicName = wanted;
    if (wanted.empty()) {
        mixer.SetMusic(nullptr);
        return;
    }
    auto found = music.find(wanted);
    if (found == music.end())
        found =
            music.emplace(wanted, std::make_shared<const SoundClip>(SoundSynth::Music(biome, boss))).first;
    mixer.SetMusic(found->second);
}

} // namespace App::Desktop
