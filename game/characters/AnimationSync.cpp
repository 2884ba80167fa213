/*
 * Sends the same value or trigger to each present animator, so that the animated parts of one
 * character stay in step. Random values are drawn once, before the loop, not per animator. Reading
 * the speed and rebinding look at the first entry alone.
 */
#include "game/characters/AnimationSync.h"

#include "engine/Context.h"

namespace CharactersLogic {

float AnimationSync::AnimationSpeed() const {
    if (animations.empty()) return 1.0f;
    const Engine::Animator* top = animations.front().Get();
    // An empty first handle also reads as 1, even if later animators exist and run at another
    // speed.
    return top ? top->speed : 1.0f;
}

void AnimationSync::SetAnimationSpeed(float speed) {
    ForEach([speed](Engine::Animator& a) { a.speed = speed; });
}

void AnimationSync::Start() {
    const float offset = Ctx().random.Range(0.0f, MaxOffset);
    ForEach([offset](Engine::Animator& a) { a.SetFloat("Offset", offset); });
}

void AnimationSync::EnableAnimators() {
    int mode = Ctx().random.Range(-4, 4);
    if (mode == 0) mode = 1;
    ForEach([mode](Engine::Animator& a) {
        a.SetBool("Run", true);
        a.SetInteger("RunMode", mode);
    });
}

void AnimationSync::ResetTopAnimator() {
    if (animations.empty()) return;
    if (Engine::Animator* top = animations.front().Get()) top->Rebind();
}

void AnimationSync::DisableAnimations() {
    ForEach([](Engine::Animator& a) { a.SetEnabled(false); });
}

void AnimationSync::Trigger(std::string_view name) {
    ForEach([name](Engine::Animator& a) { a.SetTrigger(name); });
}

} // namespace CharactersLogic
