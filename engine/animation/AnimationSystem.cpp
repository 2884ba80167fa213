#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Prefetch.h"

namespace Engine {

void AnimationSystem::Register(Animator& animator) {
    if (animator.serviceIndex >= 0) return;
    animator.serviceIndex = static_cast<int>(animators.size());
    animators.emplace_back(&animator);
    ++active;
}

void AnimationSystem::Unregister(Animator& animator) {
    const int index = animator.serviceIndex;
    if (index < 0) return;
    animator.serviceIndex = -1;
    animators[static_cast<std::size_t>(index)].Reset();
    --active;
    // The update skips the holes; squeezing them out walks every animator, so it waits until they
    // are many (at least 64 and a quarter of the list): a crowd dying one by one costs a walk every
    // few dozen deaths, not one per death.
    const std::size_t holes = animators.size() - active;
    if (holes >= 64 && holes * 4 >= animators.size()) {
        compactPending = true;
        if (!updating) Compact();
    }
}

void AnimationSystem::Update(float deltaTime) {
    updating = true;
    // A crowd's animators lie far apart in memory: each is fetched a few places ahead (its registry
    // record first, then the fields Advance reads), so their loads overlap instead of queueing.
    constexpr std::size_t FarAhead = 16, Ahead = 8;
    const std::size_t n = animators.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + FarAhead < n) animators[i + FarAhead].Prefetch();
        if (i + Ahead < n)
            if (const Animator* a = animators[i + Ahead].Get()) a->PrefetchState();
        if (Animator* a = animators[i].Get(); a && a->IsActiveAndEnabled()) a->Advance(deltaTime);
    }
    updating = false;
    if (compactPending) Compact();
}

void AnimationSystem::Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i].Get();
        if (!a) continue;
        a->serviceIndex = static_cast<int>(w);
        animators[w++] = animators[i];
    }
    animators.resize(w);
    compactPending = false;
}

} // namespace Engine
