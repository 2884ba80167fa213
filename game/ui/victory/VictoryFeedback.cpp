/*
 * Plays the panels' sound events and light haptic taps, finding the loader and the haptics service
 * anew on each call, so no state is kept between calls.
 */
#include "game/ui/victory/VictoryFeedback.h"

#include "engine/Context.h"
#include "game/facades/AudioController.h"
#include "game/startup/LevelLoader.h"
#include "platform/haptics/Haptics.h"

namespace UI::VictoryUI {

void VictoryFeedback::Sound(Engine::Context&, std::string_view event, Engine::GameObject* on) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (Audio::AudioController* audio = loader ? loader->AudioController() : nullptr)
        audio->SendAudioEvent(event, on ? on : &audio->GlobalSoundObject());
}

void VictoryFeedback::LightHaptic(Engine::Context& ctx) {
    // With no haptics service in the context, the call does nothing.
    if (auto* haptics = ctx.services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
}

} // namespace UI::VictoryUI
