/*
 * Turns animation events into a sound and a blow, both through one shared helper. The sound
 * depends on a remote flag and on the loader; the blow does not.
 */
#include "game/weapons/WeaponsAnimator.h"

#include "engine/Context.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"

namespace Weapons::WeaponsControl {

void WeaponsAnimator::HammerSmash() {
    Smash("Hammer", "Hammer");
}

void WeaponsAnimator::PoopSmash() {
    Smash("Shit", "Poop");
}

void WeaponsAnimator::Smash(std::string_view soundEvent, std::string_view part) {
    if (ZorvikBridge::ZorvikBridge::AdditionalSounds()) {
        if (const auto* loader = LevelsData::LevelLoader::Loader.Get())
            if (Audio::AudioController* audio = loader->AudioController())
                audio->SendAudioEvent(soundEvent, &GetGameObject());
    }
    // The search starts at this component's own transform; if the part is not found or no handler
    // is set, the blow is skipped silently.
    Engine::Transform* found = Base::Helpers::FindRecursive(GetTransform(), part);
    if (found && smash) smash(*found);
}

} // namespace Weapons::WeaponsControl
