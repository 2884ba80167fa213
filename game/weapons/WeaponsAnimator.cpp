/*
 * Turns an animation event into a sound and a blow. Both handlers pass their names to Smash, which
 * posts the sound if the remote flag allows it, then finds the striking part below this object.
 */
#include "game/weapons/WeaponsAnimator.h"

#include "engine/Context.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/weapons/HammerImpulse.h"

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
    // The sound is already posted here, so it plays even when the part is absent.
    Engine::Transform* found = Base::Helpers::FindRecursive(GetTransform(), part);
    if (!found) {
        Ctx().log.Error("WeaponsAnimator on {0}: no part named \"{1}\" to strike with",
                        GetGameObject().Name(), part);
        return;
    }
    if (smash) {
        // A set hook replaces the HammerImpulse entirely; with neither, no blow is struck.
        smash(*found);
    } else if (HammerImpulse* hammer = found->GetGameObject().GetComponent<HammerImpulse>()) {
        hammer->HummerSmash();
    }
}

} // namespace Weapons::WeaponsControl
