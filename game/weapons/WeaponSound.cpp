/*
 * Posts a named sound event with the weapon's object as sender, resolving the loader and its audio
 * facade anew on every call, so no pointer is kept between posts.
 */
#include "game/weapons/WeaponSound.h"

#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"

namespace Weapons {

void WeaponSound::Post(Engine::GameObject& sender, std::string_view eventName) {
    if (!ZorvikBridge::ZorvikBridge::AdditionalSounds()) return;
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader) return;
    if (Audio::AudioController* audio = loader->AudioController()) audio->SendAudioEvent(eventName, &sender);
}

} // namespace Weapons
