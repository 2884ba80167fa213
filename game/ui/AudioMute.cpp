/*
 * Keeps the mute flag, its stored value, two icons and the sound in step. Start reads the stored
 * value and Switch flips and writes it; both end in Apply, which shows the flag to the player.
 */
#include "game/ui/AudioMute.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/facades/AudioController.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"

#include <variant>

namespace UI::MainMenu {

void AudioMute::Start() {
    // 0..1 is all the switch writes; anything else reads as not muted.
    const auto value = Ctx().store->Get(LevelsData::SavedProgress::AudioMutedKey);
    // Null both for an absent value and for one of another type; only the latter leads to the
    // warning.
    const int* stored = value ? std::get_if<int>(&value->value) : nullptr;
    if (value && (!stored || (*stored != 0 && *stored != 1))) {
        Ctx().log.Warning("\"{0}\" holds \"{1}\", neither 0 nor 1; it reads as not muted",
                          LevelsData::SavedProgress::AudioMutedKey, value->ToString());
    }
    // A stored 2 gives false here and stays in the store until Switch overwrites it.
    muted = stored && *stored == 1;
    Apply();
}

void AudioMute::Switch() {
    muted = !muted;
    Ctx().store->SetInt(LevelsData::SavedProgress::AudioMutedKey, muted ? 1 : 0);
    Apply();
}

void AudioMute::Apply() {
    if (Engine::GameObject* icon = iconMuted.Get()) icon->SetActive(muted);
    if (Engine::GameObject* icon = iconUnmuted.Get()) icon->SetActive(!muted);
    // Without a loader or its audio controller only the icons change.
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (Audio::AudioController* audio = loader ? loader->AudioController() : nullptr)
        audio->SendAudioEvent(muted ? "Mute" : "Unmute", &audio->GlobalSoundObject());
}

} // namespace UI::MainMenu
