#include "game/weapons/DropInAppearance.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Weapons {

void DropInAppearance::Play(Engine::Transform& weapon, std::function<void()> onScaled, Engine::Ease ease) {
    const Engine::Vector3 fullScale = weapon.LocalScale();
    weapon.SetLocalScale(Engine::Vector3::Zero());
    weapon.SetPosition(weapon.Position() + Engine::Vector3::Up() * Lift);
    // Relative, so only the height is tweened: a stand moving the weapon sideways meanwhile keeps it.
    Engine::DOMoveY(weapon, -Lift, Duration).SetRelative().SetEase(ease);
    Engine::Tween scaling = Engine::DOScale(weapon, fullScale, Duration);
    scaling.SetEase(ease);
    if (onScaled) scaling.OnComplete(std::move(onScaled));
}

} // namespace Weapons
