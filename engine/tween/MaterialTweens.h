#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace Engine {

class Material;
class TweenManager;

// Tweens of a material's named properties ("_Color", "_Emission", "_Brightness", ...). A material is
// shared and not a scene object, so the tween holds it weakly: once the last owner lets it go, the
// tween stops without touching it. Set a target object (SetTarget) to kill it with that object.
Tween DOColor(TweenManager& tweens, const std::shared_ptr<Material>& material, std::string property,
              Color endValue, float duration);
// The main colour ("_Color").
Tween DOColor(TweenManager& tweens, const std::shared_ptr<Material>& material, Color endValue,
              float duration);
Tween DOFloat(TweenManager& tweens, const std::shared_ptr<Material>& material, std::string property,
              float endValue, float duration);
// The alpha of the main colour.
Tween DOFade(TweenManager& tweens, const std::shared_ptr<Material>& material, float endValue, float duration);

} // namespace Engine
