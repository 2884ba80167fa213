/*
 * Draws one number at start for the sibling animator's parameter.
 */
#include "game/startup/AnimatonRandomizer.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"

void AnimatonRandomizer::Start() {
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    // The defaults 0 and 1 draw from 0 to 1.1.
    animator->SetFloat(OffsetParameter, Ctx().random.Range(min, max + ExtraRange));
}
