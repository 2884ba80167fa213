/*
 * Builds colour, float and alpha tweens on a material by giving the manager a getter and a setter
 * that capture only a weak pointer. Each call locks that pointer for as long as it runs, so the
 * material cannot disappear between the check and the access. When the lock fails, the getter
 * answers with zero or a default colour and the setter writes nothing.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

Tween DOColor(TweenManager& tweens, const std::shared_ptr<Material>& material, std::string property,
              Color endValue, float duration) {
    std::weak_ptr<Material> weak = material;
    return tweens.To<Color>(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetColor(property) : Color{};
        },
        [weak, property](Color c) {
            if (auto m = weak.lock()) m->SetColor(property, c);
        },
        endValue, duration);
}

Tween DOColor(TweenManager& tweens, const std::shared_ptr<Material>& material, Color endValue,
              float duration) {
    return DOColor(tweens, material, std::string(Material::MainColorProperty), endValue, duration);
}

Tween DOFloat(TweenManager& tweens, const std::shared_ptr<Material>& material, std::string property,
              float endValue, float duration) {
    std::weak_ptr<Material> weak = material;
    return tweens.To<float>(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetFloat(property) : 0.0f;
        },
        [weak, property](float v) {
            if (auto m = weak.lock()) m->SetFloat(property, v);
        },
        endValue, duration);
}

Tween DOFade(TweenManager& tweens, const std::shared_ptr<Material>& material, float endValue,
             float duration) {
    std::weak_ptr<Material> weak = material;
    return tweens.To<float>(
        [weak] {
            auto m = weak.lock();
            return m ? m->GetColor().a : 0.0f;
        },
        [weak](float a) {
            if (auto m = weak.lock()) {
                // The colour is read afresh at each step and only its alpha replaced, so red,
                // green and blue changed by other code in the meantime survive the fade.
                Color c = m->GetColor();
                c.a = a;
                m->SetColor(c);
            }
        },
        endValue, duration);
}

} // namespace Engine
