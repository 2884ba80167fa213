#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "game/facades/AudioDictionary.h"

#include <string>
#include <string_view>

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine
namespace Platform {
class SoundEngine;
}

namespace Audio {

// The game's only entry to the sound middleware (the context's Platform::SoundEngine service): named
// sound events, states, switches, real-time parameters and the sound bank. Lives on the level
// loader's scene object and survives scene loads with it.
class AudioController : public Engine::Component {
public:
    AudioDictionary m_audioDictionary;
    // The bank: its asset id below the content folder ("sound/bank").
    std::string data = "sound/bank";

    // Posts the event named in the table on `sender` (the facade's own object when null). A name not
    // in the table does nothing; a table entry that names no event of the bank logs an error and is
    // posted anyway.
    void SendAudioEvent(std::string_view name, Engine::GameObject* sender = nullptr);
    // The facade's own object: the sender of music and interface events.
    Engine::GameObject& GlobalSoundObject() const { return GetGameObject(); }
    void SetState(std::string_view stateGroup, std::string_view state);
    void SetSwitch(std::string_view groupName, std::string_view switchName, Engine::GameObject& sender);
    void SetRTPCValue(std::string_view valueName, int value);
    void Pause();
    void Resume();
    // Post "Mute" / "Unmute" on the facade's object, unless the player muted the sound with either
    // of the menu's switches ("audioMuted", "GameSoundsMuted").
    void TryToMute();
    void TryToUnmute();
    void LoadAudioBank();
    void UnloadAudioBank();
    // Gives the camera the middleware's listener and emitter components when it lacks them.
    void SetupListeners(Engine::Camera& camera);

    static void Fields(Engine::FieldTable<AudioController>& t) {
        t.Field("m_audioDictionary", &AudioController::m_audioDictionary)
            .Field("data", &AudioController::data);
    }

private:
    Platform::SoundEngine* Sound() const;
    std::string loadedBankName;
};

} // namespace Audio
