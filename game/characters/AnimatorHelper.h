#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <string_view>

namespace CharactersLogic {

// On weapon models: receives the animation events of the model and plays its sounds and effects.
// Sounds are posted on this component's own object through the level loader's sound facade (none
// without a loader or facade).
class AnimatorHelper : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> ball; // editor-set, not read

    static constexpr float HideDistance = 1.0f;
    static constexpr float HideDuration = 0.5f;
    // Real seconds from "Fire_start" to "Fire_stop".
    static constexpr float FireSoundDuration = 0.9f;

    // Moves the parent object 1 unit down in 0.5 s.
    void Hide();
    // "Fire_start"; plays the effect of the first child of the descendants "Fire1" and "Fire2" (each
    // if found); "Fire_stop" 0.9 s of real time later.
    void Fire();
    void ShowFireCollider() { SetColliderEnabled(true); }
    void HideFireCollider() { SetColliderEnabled(false); }
    // The parent's descendants "Tesla VFX L1" and "Tesla VFX L2" (each if found) get local scale one.
    void ShowTeslaVFX();
    void KnifeFullSpine() { PostSound("Knife"); }
    void DollShoot() { PostSound("Matreshka"); }
    void Vibro() { PostSound("Hammer"); }
    void BallShoot() { PostSound("Cannon"); }

    static void Fields(Engine::FieldTable<AnimatorHelper>& t) {
        t.Field("ball", &AnimatorHelper::ball)
            .Method("Hide", &AnimatorHelper::Hide)
            .Method("Fire", &AnimatorHelper::Fire)
            .Method("ShowFireCollider", &AnimatorHelper::ShowFireCollider)
            .Method("HideFireCollider", &AnimatorHelper::HideFireCollider)
            .Method("ShowTeslaVFX", &AnimatorHelper::ShowTeslaVFX)
            .Method("KnifeFullSpine", &AnimatorHelper::KnifeFullSpine)
            .Method("DollShoot", &AnimatorHelper::DollShoot)
            .Method("Vibro", &AnimatorHelper::Vibro)
            .Method("BallShoot", &AnimatorHelper::BallShoot);
    }

private:
    void PostSound(std::string_view name);
    void SetColliderEnabled(bool enabled);
};

} // namespace CharactersLogic
