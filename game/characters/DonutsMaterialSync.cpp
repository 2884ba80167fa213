/*
 * Drives a look made of a body material, a cut material and an optional limbs material.
 * SetupMaterials copies them and puts the same two copies on both meshes, so one change shows on
 * top and bottom alike. Greying and blinking touch the body copy alone, while FadeOut fades
 * whichever copies exist.
 */
#include "game/characters/DonutsMaterialSync.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"

namespace CharactersLogic::MaterialControl {

void DonutsMaterialSync::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("DonutsMaterialSync");
    if (!top) return;
    const auto& shared = top->GetSharedMaterials();
    // RequireTopMesh has already checked the first slot, so only the second needs a test here.
    if (shared.size() < 2 || !shared[1]) {
        Ctx().log.Error("DonutsMaterialSync on '{}': the top mesh needs a second (cut) material",
                        GetGameObject().Name());
        return;
    }
    currentMaterial = Engine::Material::Instantiate(*shared[0]);
    cut = Engine::Material::Instantiate(*shared[1]);
    if (Engine::SkinnedMeshRenderer* l = limbs.Get(); l && limbsMaterial) {
        limbsCopy = Engine::Material::Instantiate(*limbsMaterial);
        l->SetMaterial(limbsCopy);
    }
    top->SetMaterials({currentMaterial, cut});
    if (Engine::Renderer* bottom = Bottom()) bottom->SetMaterials({currentMaterial, cut});
}

void DonutsMaterialSync::FadeToGray() {
    TweenFloat(currentMaterial, "_Lerp", 0.0f, 1.0f, GrayDuration);
}

void DonutsMaterialSync::FadeOut() {
    if (!currentMaterial) return;
    SwitchToTransparent(*currentMaterial, TransparentVariant::Surface);
    const Engine::Color base = currentMaterial->GetColor();
    for (const auto& m : {currentMaterial, cut, limbsCopy}) {
        if (!m) continue;
        // Cut and limbs take the body's RGB too, so the parts dissolve in one colour.
        m->SetColor({base.r, base.g, base.b, 1.0f});
        FadeAlpha(m, FadeOutDuration);
    }
}

} // namespace CharactersLogic::MaterialControl
