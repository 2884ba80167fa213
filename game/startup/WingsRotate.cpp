/*
 * Scales the turn by frame time, so speed does not depend on frame rate: a 0.02 s frame turns 0.2
 * degrees.
 */
#include "game/startup/WingsRotate.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"

namespace LevelEnv {

void WingsRotate::LateUpdate() {
    GetTransform().Rotate({0.0f, 0.0f, DegreesPerSecond * Ctx().time.DeltaTime()}, Engine::Space::Self);
}

} // namespace LevelEnv
