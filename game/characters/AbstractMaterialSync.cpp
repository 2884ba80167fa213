/*
 * Gives a character's top and bottom meshes common material instances, so one change or tween
 * shows on both. Setup has to succeed before the fade to gray does anything, while the fade-out
 * builds its own instances from the transparent material.
 */
#include "game/characters/AbstractMaterialSync.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/MaterialTweens.h"

namespace CharactersLogic {

void AbstractMaterialSync::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("AbstractMaterialSync");
    if (!top) return;
    // A separate instance keeps later color changes off the shared material.
    currentMaterial = Engine::Material::Instantiate(*top->GetSharedMaterial());
    top->SetMaterial(currentMaterial);
    if (Engine::Renderer* bottom = Bottom()) bottom->SetMaterial(currentMaterial);
}

void AbstractMaterialSync::FadeToGray() {
    if (!currentMaterial) return;
    // The two limits jump at once; only the colors are tweened.
    currentMaterial->SetFloat("_Max", GrayMax);
    currentMaterial->SetFloat("_Min", GrayMin);
    Engine::DOColor(Ctx().tweens, currentMaterial, "_Color", GrayPrimary, GrayDuration).SetTarget(this);
    Engine::DOColor(Ctx().tweens, currentMaterial, "_ColorSecondary", GraySecondary, GrayDuration)
        .SetTarget(this);
}

void AbstractMaterialSync::FadeOut() {
    if (!transparentMaterial) {
        Ctx().log.Error("AbstractMaterialSync on '{}': no transparent material to fade out with",
                        GetGameObject().Name());
        return;
    }
    std::vector<std::shared_ptr<Engine::Material>> pair;
    for (int i = 0; i < 2; ++i) {
        auto m = Engine::Material::Instantiate(*transparentMaterial);
        // These are the values FadeToGray ends on, so the swapped-in materials start out gray.
        m->SetFloat("_Max", GrayMax);
        m->SetFloat("_Min", GrayMin);
        m->SetColor("_Color", GrayPrimary);
        m->SetColor("_ColorSecondary", GraySecondary);
        pair.push_back(std::move(m));
    }
    if (Engine::Renderer* top = topMesh.Get()) top->SetMaterials(pair);
    if (Engine::Renderer* bottom = Bottom()) bottom->SetMaterials(pair);
    // One tween per instance is enough, as both renderers hold the same pair.
    for (const auto& m : pair)
        TweenFloat(m, "_Opacity", 1.0f, 0.0f, FadeOutDuration);
}

} // namespace CharactersLogic
