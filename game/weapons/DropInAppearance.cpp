#include "game/weapons/DropInAppearance.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Weapons {

void DropInAppearance::Play(Engine::Transform& weapon, std::function<void()> onScaled, float delay,
                            Engine::Ease ease) {
    const Engine::Vector3 fullScale = weapon.LocalScale();
    const float landing = weapon.LocalPosition().y;
    weapon.SetLocalScale(Engine::Vector3::Zero());
    weapon.SetLocalPosition(weapon.LocalPosition() + Engine::Vector3::Up() * Lift);
    // Only the local height is tweened, and to where the weapon stood: a stand moving it sideways
    // meanwhile keeps it, and a stand that puts it back on its mount after its start cannot send it
    // 15 units below the mount, as a relative move of −15 did.
    Engine::DOLocalMoveY(weapon, landing, Duration).SetEase(ease).SetDelay(delay);
    Engine::Tween scaling = Engine::DOScale(weapon, fullScale, Duration);
    scaling.SetEase(ease).SetDelay(delay);
    if (onScaled) scaling.OnComplete(std::move(onScaled));
}

} // namespace Weapons
