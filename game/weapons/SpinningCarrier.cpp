/*
 * Adds a yaw step scaled by frame time while the roster exists and has started: 90 degrees per
 * second over a 0.02 s frame gives 1.8 degrees.
 */
#include "game/weapons/SpinningCarrier.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "game/characters/CharactersBase.h"

namespace Weapons {

void SpinningCarrier::Update() {
    const CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    if (!roster || !roster->start()) return;
    Engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() *
                       Engine::Quaternion::Euler({0.0f, degreesPerSecond * Ctx().time.DeltaTime(), 0.0f}));
}

} // namespace Weapons
