#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <vector>

namespace CharactersLogic {

// Drives all animators of a character together (the first one is the top animator). Missing
// animators (empty handles) are skipped.
class AnimationSync : public Engine::Component {
public:
    Engine::Handle<Engine::SkinnedMeshRenderer> mesh; // editor-set, not read
    std::vector<Engine::Handle<Engine::Animator>> animations;
    float dieAnimationTime = 0.0f; // editor-set, not read

    static constexpr float MaxOffset = 0.51f;

    // The top animator's speed (1 without one); setting it sets every animator's speed.
    float AnimationSpeed() const;
    void SetAnimationSpeed(float speed);

    // First frame: one random "Offset" in [0, 0.51] for all animators, so that a crowd does not move
    // in step.
    void Start() override;

    // "Run" on and one "RunMode" for all animators, drawn from −4..3 with 0 replaced by 1 (so 1 is
    // twice as likely as any other mode).
    void EnableAnimators();
    // Rebinds the top animator only.
    void ResetTopAnimator();
    void FirstHit() { Trigger("HittedFirstTime"); }
    void TeslaHit() { Trigger("ElectroShock"); }
    void StunHit() { Trigger("Stunned"); }
    void SetLegFall() { Trigger("Die"); }
    void DisableAnimations();
    void PauseAnimator() { SetAnimationSpeed(0.0f); }
    void UnpauseAnimator() { SetAnimationSpeed(1.0f); }

    static void Fields(Engine::FieldTable<AnimationSync>& t) {
        t.Field("mesh", &AnimationSync::mesh)
            .Field("Animations", &AnimationSync::animations)
            .Field("dieAnimationTime", &AnimationSync::dieAnimationTime);
    }

private:
    void Trigger(std::string_view name);
    template <typename Fn> void ForEach(Fn&& fn) {
        for (const auto& h : animations)
            if (Engine::Animator* a = h.Get()) fn(*a);
    }
};

} // namespace CharactersLogic
