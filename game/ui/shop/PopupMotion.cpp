/*
 * Passes a popup's requests for motion, sound, dimming, haptics and ads on to the tweens, the
 * audio controller, the HUD, the haptics service and the ad button. It keeps no state of its own.
 * The loader and the HUD are looked up again on each call, so a popup may call these before they
 * exist.
 */
#include "game/ui/shop/PopupMotion.h"

#include "engine/Context.h"
#include "engine/core/Component.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedExpansions.h"
#include "game/ui/UIController.h"
#include "platform/haptics/Haptics.h"

namespace UI {

// Sets no starting scale: the transform must already be scaled down for the growth to be seen.
void PopupMotion::PopIn(Engine::Transform& transform) {
    Engine::DOScale(transform, 1.0f, PopSeconds);
}

void PopupMotion::PopOut(Engine::Transform& transform) {
    Engine::DOScale(transform, 0.0f, PopSeconds);
}

void PopupMotion::Sound(Engine::Component& sender, std::string_view name) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // Either step can come up empty, no loader or a loader without a controller, and the sound is
    // then skipped.
    if (Audio::AudioController* audio = loader ? loader->AudioController() : nullptr)
        audio->SendAudioEvent(name, &sender.GetGameObject());
}

void PopupMotion::Dim(bool lock) {
    if (UIController* hud = UIController::Instance.Get()) hud->FadeInBG(lock);
}

void PopupMotion::Undim() {
    if (UIController* hud = UIController::Instance.Get()) hud->FadeOutBG();
}

void PopupMotion::Fade(Engine::Graphic* graphic, float alpha, float seconds) {
    if (graphic) Base::Helpers::DOFadeAlpha(*graphic, alpha, seconds);
}

void PopupMotion::LightHaptic(Engine::Component& sender) {
    if (auto* haptics = sender.Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
}

void PopupMotion::TrackRewardedButtonShow(std::string_view place) {
    ZorvikBridge::ZorvikBridge::TrackRewardedButtonShow(place);
}

RewardedButton* PopupMotion::TakeRewardedButton(Engine::Component& popup, std::string_view place,
                                                std::function<void(bool)> onResult) {
    RewardedButton* rewarded = RewardedExpansions::FindRewardedButton(popup.GetTransform());
    if (!rewarded) return nullptr;
    if (rewarded->adPlace.adPlaceName.empty()) rewarded->SetupAdPlaceName(std::string(place));
    // Each call adds a listener and nothing here removes one, so a popup should take its button
    // once.
    rewarded->AddListener(std::move(onResult));
    return rewarded;
}

} // namespace UI
