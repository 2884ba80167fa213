#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/ParticleSync.h"

#include <string>

namespace CharactersLogic {

// Slows a character: each freeze multiplies the walk and animation speeds by 0.75 and shows a
// particle effect; after the freeze's duration both speeds ease back to those of the first frame
// over 3 s and the effect stops.
class Freezer : public Engine::Component {
public:
    // Taken in the first frame from the character (this object or its children).
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<ParticleSync> particleSync;
    Engine::Handle<AnimationSync> animationSync;
    float oldAgentSpeed = 0.0f;
    float oldAnimationSpeed = 1.0f;

    static constexpr float SlowFactor = 0.75f;
    static constexpr float RecoverySeconds = 3.0f;

    // Freezes stack: a second one slows the already slowed speed again.
    void Freeze(float duration, std::string particleName);
    // Freeze only if this character was never frozen (the flag is never cleared, so such callers
    // slow a character at most once in its life).
    void FreezeIfNot(float duration, std::string particleName);
    bool IsFreezed() const { return _isFreezed; }

    void Start() override;

private:
    bool _isFreezed = false;
};

} // namespace CharactersLogic
