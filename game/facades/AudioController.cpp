/*
 * Passes the game's sound requests to the platform's sound engine. Events sent by name are first
 * translated through m_audioDictionary, while states, switches and values go on under the names
 * given. The engine is looked up as a service for each request, and without one nothing is played
 * or set. Banks are loaded from the content folder, and the name of the loaded one is remembered
 * for unloading.
 */
#include "game/facades/AudioController.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"
#include "game/startup/SavedProgress.h"
#include "platform/sound/SoundEmitter.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundListener.h"

#include <filesystem>

namespace Audio {

Platform::SoundEngine* AudioController::Sound() const {
    return Ctx().services.Find<Platform::SoundEngine>();
}

// A name that is not in the dictionary is dropped without a log line. With a null sender the event
// is posted on the controller's own object.
void AudioController::SendAudioEvent(std::string_view name, Engine::GameObject* sender) {
    auto it = m_audioDictionary.find(std::string(name));
    if (it == m_audioDictionary.end()) return;
    Platform::SoundEngine* sound = Sound();
    if (!sound) return;
    Engine::GameObject& target = sender ? *sender : GetGameObject();
    if (it->second.eventName.empty()) Ctx().log.Error("Audio event {0} is not valid", name);
    sound->PostEvent(it->second.eventName, target);
}

void AudioController::SetState(std::string_view stateGroup, std::string_view state) {
    if (auto* sound = Sound()) sound->SetState(stateGroup, state);
}

void AudioController::SetSwitch(std::string_view groupName, std::string_view switchName,
                                Engine::GameObject& sender) {
    Ctx().log.Info("Switch {0} is set to {1}", groupName, switchName);
    if (auto* sound = Sound()) sound->SetSwitch(groupName, switchName, sender);
}

// The value is set on the controller's own object, not on a particular sender.
void AudioController::SetRTPCValue(std::string_view valueName, int value) {
    Ctx().log.Info("RTPC {0} is set to {1}", valueName, value);
    if (auto* sound = Sound()) sound->SetRtpc(valueName, static_cast<float>(value), &GetGameObject());
}

void AudioController::Pause() {
    if (auto* sound = Sound()) sound->PostEvent("Pause", GetGameObject());
}

void AudioController::Resume() {
    Platform::SoundEngine* sound = Sound();
    if (!sound) return;
    sound->PostEvent("Resume", GetGameObject());
    if (auto* emitter = GetGameObject().GetComponent<Platform::SoundEmitter>())
        emitter->ResetListenersToDefault();
    // The stand-in middleware draws no random numbers, so there is no generator to reset.
}

// While the stored player setting is muted, neither this nor TryToUnmute posts anything, so a
// passing mute and unmute cannot turn the sound on against the player's choice.
void AudioController::TryToMute() {
    if (LevelsData::SavedProgress(*Ctx().store).PlayerMuted()) return;
    if (auto* sound = Sound()) sound->PostEvent("Mute", GetGameObject());
}

void AudioController::TryToUnmute() {
    if (LevelsData::SavedProgress(*Ctx().store).PlayerMuted()) return;
    if (auto* sound = Sound()) sound->PostEvent("Unmute", GetGameObject());
}

void AudioController::LoadAudioBank() {
    Platform::SoundEngine* sound = Sound();
    if (!sound) return;
    // The extension is added here, so data holds the path without it: "audio/main" would load
    // audio/main.json under the content root.
    const std::filesystem::path file = Ctx().content.Root() / (data + ".json");
    std::string error;
    std::optional<Platform::SoundBank> bank = Platform::SoundBank::Load(file, error);
    if (!bank) {
        Ctx().log.Error("{0}", error);
        return;
    }
    // The name is taken before the bank is moved into the engine, as the moved-from bank can no
    // longer be relied on for it.
    loadedBankName = bank->Name();
    sound->AddBank(std::move(*bank));
}

// An empty name means no bank is loaded. Clearing it after unloading makes a second call do
// nothing.
void AudioController::UnloadAudioBank() {
    Platform::SoundEngine* sound = Sound();
    if (!sound || loadedBankName.empty()) return;
    sound->UnloadBank(loadedBankName);
    loadedBankName.clear();
}

// Each component is added only if the camera lacks it, so calling this again for the same camera
// makes no duplicates.
void AudioController::SetupListeners(Engine::Camera& camera) {
    Engine::GameObject& go = camera.GetGameObject();
    if (!go.GetComponent<Platform::SoundListener>()) go.AddComponent<Platform::SoundListener>();
    if (!go.GetComponent<Platform::SoundEmitter>()) go.AddComponent<Platform::SoundEmitter>();
}

} // namespace Audio
