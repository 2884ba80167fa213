/*
 * Turns animation events into sounds, particle effects and small movements. Objects are looked up
 * by name at the moment of the event, so a model that lacks one of them simply skips that effect.
 */
#include "game/characters/AnimatorHelper.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/startup/LevelLoader.h"

namespace CharactersLogic {

void AnimatorHelper::Hide() {
    Engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    // The target height is fixed at the call: a parent at y = 3 goes to y = 2. A second call
    // during the move measures from the height reached so far and ends lower.
    Engine::DOMoveY(*parent, parent->Position().y - HideDistance, HideDuration);
}

void AnimatorHelper::Fire() {
    PostSound("Fire_start");
    for (const char* name : {"Fire1", "Fire2"}) {
        Engine::Transform* found = Base::Helpers::FindRecursive(GetTransform(), name);
        // The effect sits on the first child, so a match without children has nothing to play.
        if (!found || found->ChildCount() == 0) continue;
        if (auto* effect = found->GetChild(0)->GetGameObject().GetComponent<Engine::ParticleSystem>())
            effect->Play();
    }
    // The stop event is posted even when no effect was found, since the start event was posted
    // regardless too.
    Ctx()
        .tweens
        .DelayedCall(
            FireSoundDuration, [this] { PostSound("Fire_stop"); }, true)
        .SetTarget(this);
}

void AnimatorHelper::ShowTeslaVFX() {
    Engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    for (const char* name : {"Tesla VFX L1", "Tesla VFX L2"})
        if (Engine::Transform* found = Base::Helpers::FindRecursive(*parent, name))
            found->SetLocalScale(Engine::Vector3::One());
}

void AnimatorHelper::PostSound(std::string_view name) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader) return;
    if (Audio::AudioController* audio = loader->AudioController())
        audio->SendAudioEvent(name, &GetGameObject());
}

void AnimatorHelper::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(enabled);
}

} // namespace CharactersLogic
