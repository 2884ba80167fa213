/*
 * Holds the effects the character looks share: showing and hiding the meshes, the grey formula,
 * the switch to transparent blending, and the fade, float and blink tweens. Subclasses fill
 * currentMaterial in SetupMaterials, and the tween helpers return quietly when their material is
 * null. FadeAlpha and TweenFloat set the starting value at once and tween from there.
 */
#include "game/characters/MaterialSyncBase.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace CharactersLogic::MaterialControl {

void MaterialSyncBase::ImmediateHideTopMesh() {
    // This switches off the whole object, so ShowAll, which only enables the renderer, does not
    // bring the top mesh back.
    if (Engine::Renderer* top = topMesh.Get()) top->GetGameObject().SetActive(false);
}

void MaterialSyncBase::ShowAll() {
    if (Engine::Renderer* top = topMesh.Get()) top->SetEnabled(true);
    if (Engine::Renderer* bottom = bottomMesh.Get()) bottom->SetEnabled(true);
}

void MaterialSyncBase::HideAll() {
    if (Engine::Renderer* top = topMesh.Get()) top->SetEnabled(false);
    if (Engine::Renderer* bottom = bottomMesh.Get()) bottom->SetEnabled(false);
}

Engine::Color MaterialSyncBase::Grayscale(Engine::Color c) {
    // Only green counts. Green 0.5 gives v = 0.75, v8 = 191 and mixed = 191 + 32 = 223, a grey of
    // about 0.875.
    const float g = std::clamp(c.g, 0.0f, 1.0f);
    const float v = 1.0f - (1.0f - g) * (1.0f - g);
    // To 8 bits by rounding, then the halfway mix with 255 truncated, as 8-bit colour lerps do.
    const int v8 = static_cast<int>(std::lround(v * 255.0f));
    const int mixed = v8 + static_cast<int>(static_cast<float>(255 - v8) * 0.5f);
    const float f = static_cast<float>(mixed) / 255.0f;
    return {f, f, f, 1.0f};
}

void MaterialSyncBase::SwitchToTransparent(Engine::Material& material, TransparentVariant variant) {
    material.SetInt("_SrcBlend", 5);  // source alpha
    material.SetInt("_DstBlend", 10); // one minus source alpha
    // A see-through mesh that wrote depth would hide whatever is drawn behind it later.
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.DisableKeyword("_ALPHABLEND_ON");
    if (variant == TransparentVariant::Surface)
        material.SetFloat("_Surface", 1.0f);
    else
        material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(Engine::Material::TransparentQueue);
}

void MaterialSyncBase::FadeAlpha(const std::shared_ptr<Engine::Material>& material, float duration) {
    if (!material) return;
    Engine::Color c = material->GetColor();
    c.a = 1.0f;
    material->SetColor(c);
    Engine::DOFade(Ctx().tweens, material, 0.0f, duration).SetTarget(this);
}

void MaterialSyncBase::TweenFloat(const std::shared_ptr<Engine::Material>& material,
                                  std::string_view property, float from, float to, float duration) {
    if (!material) return;
    // The tween is given only its end value, so the start has to be on the material before it
    // begins.
    material->SetFloat(property, from);
    Engine::DOFloat(Ctx().tweens, material, std::string(property), to, duration).SetTarget(this);
}

void MaterialSyncBase::BlinkLerp() {
    if (blinking || !currentMaterial) return;
    blinking = true;
    Engine::TweenManager& tweens = Ctx().tweens;
    // The flag stays set for the sequence's 0.25 + 0.15 = 0.4 s, so blinks asked for meanwhile are
    // dropped, not queued.
    tweens.CreateSequence()
        .Append(Engine::DOFloat(tweens, currentMaterial, "_Lerp", 1.0f, 0.25f))
        .Append(Engine::DOFloat(tweens, currentMaterial, "_Lerp", 0.0f, 0.15f))
        .SetId(currentMaterial.get())
        .SetTarget(this)
        .OnComplete([this] { blinking = false; });
}

Engine::Renderer* MaterialSyncBase::RequireTopMesh(std::string_view what) {
    Engine::Renderer* top = topMesh.Get();
    if (!top) {
        Ctx().log.Error("{} on '{}': the top mesh is missing", what, GetGameObject().Name());
        return nullptr;
    }
    // DonutsMaterialSync and DucksMaterialControl dereference the first material to copy it, so a
    // null one has to be stopped here.
    if (!top->GetSharedMaterial()) {
        Ctx().log.Error("{} on '{}': the top mesh '{}' has no material", what, GetGameObject().Name(),
                        top->GetGameObject().Name());
        return nullptr;
    }
    return top;
}

} // namespace CharactersLogic::MaterialControl
