#pragma once

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundPost.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine

namespace Platform {

class SoundEmitter;
class SoundListener;

// Stand-in for the sound middleware: named events posted on scene objects, global states, switches
// per object, real-time parameters, banks that define the names, and a global mute. It plays
// nothing itself: every accepted post is recorded (Posts) and, while audible, handed to the play
// hook, where the desktop front-end can play a sound.
//
// Names are checked against the loaded banks: an unknown event, state, switch or parameter is
// logged as a warning and ignored. Main thread only. The context must outlive this object; scene
// objects are only reached through handles, so destroyed objects are never touched. It provides
// itself as the context's SoundEngine service (ctx.services) and withdraws itself when destroyed.
class SoundEngine {
public:
    using PlayHook = std::function<void(const SoundPost&)>;

    explicit SoundEngine(Engine::Context& ctx);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Loads a bank file. Loading a bank whose name is already loaded keeps the loaded one and
    // succeeds (the game reloads its bank at every level restart). On failure the error, one line
    // naming the file and the problem, is logged and returned, and nothing changes.
    std::optional<std::string> LoadBank(const std::filesystem::path& file);
    // Adds a bank built elsewhere (tests, tools); the same rule for a name already loaded.
    void AddBank(SoundBank bank);
    // Unloads the bank of that name; false (and a warning) when none is loaded.
    bool UnloadBank(std::string_view bankName);
    bool IsBankLoaded(std::string_view bankName) const;

    // Posts an event on an object (which gets a SoundEmitter if it has none). Returns the playing id,
    // or 0 when the event is unknown or the object is being destroyed (a warning is logged).
    std::uint32_t PostEvent(std::string_view eventName, Engine::GameObject& object);

    // Sets a global state; false (warning) for a group or state that no loaded bank defines.
    bool SetState(std::string_view group, std::string_view state);
    // The state of a group; empty while never set.
    std::string_view State(std::string_view group) const;

    // Sets a switch on an object; false (warning) for an unknown group or switch.
    bool SetSwitch(std::string_view group, std::string_view value, Engine::GameObject& object);
    // The switch of a group on an object; empty when never set.
    std::string_view Switch(std::string_view group, const Engine::GameObject& object) const;

    // Sets a real-time parameter, clamped to its range, on an object or (nullptr) globally; false
    // (warning) for an unknown parameter.
    bool SetRtpc(std::string_view name, float value, Engine::GameObject* object = nullptr);
    // The object's value, else the global value, else the parameter's default; nothing when unknown.
    std::optional<float> Rtpc(std::string_view name, const Engine::GameObject* object = nullptr) const;

    void SetMuted(bool value) { muted = value; }
    bool IsMuted() const { return muted; }
    bool IsPaused() const { return paused; }

    // Called for every accepted post while neither muted nor paused.
    void SetPlayHook(PlayHook hook) { playHook = std::move(hook); }

    // Listeners that hear the object: its own, else every enabled default listener in the world.
    std::vector<SoundListener*> ListenersOf(const Engine::GameObject& object) const;

    // The latest posts (at least the last KeptPosts; all of them in a short run).
    static constexpr std::size_t KeptPosts = 1024;
    const std::vector<SoundPost>& Posts() const { return posts; }
    void ClearPosts() { posts.clear(); }

private:
    std::optional<SoundEventAction> FindEvent(std::string_view name) const;
    const SoundBank::Parameter* FindParameter(std::string_view name) const;
    SoundEmitter* EmitterFor(Engine::GameObject& object, std::string_view what);

    Engine::Context& ctx;
    std::vector<SoundBank> banks;
    std::map<std::string, std::string, std::less<>> states;
    std::map<std::string, float, std::less<>> globalRtpcs;
    std::vector<SoundPost> posts;
    PlayHook playHook;
    std::uint32_t nextPlayingId = 1;
    bool muted = false;
    bool paused = false;
};

} // namespace Platform
