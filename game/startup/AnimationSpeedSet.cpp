/*
 * Copies the configured speed to the sibling animator once, at start.
 */
#include "game/startup/AnimationSpeedSet.h"

#include "engine/animation/Animator.h"

void AnimationSpeedSet::Start() {
    if (Engine::Animator* animator = GetComponent<Engine::Animator>()) animator->speed = speed;
}
