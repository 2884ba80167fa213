#include "game/weapons/DropInAppearance.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Weapons {

void DropInAppearance::Play(Engine::Transform& weapon, std::function<void()> onScaled) {
    const Engine::Vector3 fullScale = weapon.LocalScale();
    weapon.SetLocalScale(Engine::Vector3::Zero());
    weapon.SetPosition(weapon.Position() + Engine::Vector3::Up() * Lift);
    // Relative, so only the height is tweened: a stand moving the weapon sideways meanwhile keeps it.
    Engine::DOMoveY(weapon, -Lift, Duration).SetRelative().SetEase(Engine::Ease::Linear);
    Engine::Tween scaling = Engine::DOScale(weapon, fullScale, Duration);
    scaling.SetEase(Engine::Ease::Linear);
    if (onScaled) scaling.OnComplete(std::move(onScaled));
}

} // namespace Weapons
