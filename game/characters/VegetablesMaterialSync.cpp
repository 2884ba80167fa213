/*
 * Keeps a copy of each top-mesh material and runs the grey, dissolve and blink tweens over the
 * whole list. SetupMaterials fills that list; while it is empty the three effects do nothing.
 */
#include "game/characters/VegetablesMaterialSync.h"

#include "engine/Context.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Sequence.h"

namespace CharactersLogic::MaterialControl {

void VegetablesMaterialSync::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("VegetablesMaterialSync");
    if (!top) return;
    for (const auto& m : top->GetSharedMaterials())
        materials.push_back(m ? Engine::Material::Instantiate(*m) : nullptr);
    top->SetMaterials(materials);
    if (Engine::Renderer* bottom = Bottom()) bottom->SetMaterials(materials);
    // Nulls stay in the list until both meshes have it, so each copy keeps its slot. They must go
    // afterwards, because FadeOut dereferences every entry.
    std::erase(materials, nullptr);
    currentMaterial = materials.empty() ? nullptr : materials.front();
}

void VegetablesMaterialSync::FadeToGray() {
    for (const auto& m : materials)
        TweenFloat(m, "_Grayscale", 0.0f, 1.0f, GrayDuration);
}

void VegetablesMaterialSync::FadeOut() {
    for (const auto& m : materials) {
        SwitchToTransparent(*m, TransparentVariant::AlphaPremultiply);
        FadeAlpha(m, FadeOutDuration);
    }
}

void VegetablesMaterialSync::Blink() {
    // The empty test matters: with no sequence to complete, nothing here would clear the flag
    // again. All sequences last 2 * 0.1 = 0.2 s, so whichever ends first may clear it.
    if (blinking || materials.empty()) return;
    blinking = true;
    Engine::TweenManager& tweens = Ctx().tweens;
    for (const auto& m : materials) {
        tweens.CreateSequence()
            .Append(Engine::DOColor(tweens, m, "_EmissionColor", Engine::Color::Grey(), BlinkStepDuration))
            .Append(Engine::DOColor(tweens, m, "_EmissionColor", Engine::Color::Black(), BlinkStepDuration))
            .SetId(m.get())
            .SetTarget(this)
            .OnComplete([this] { blinking = false; });
    }
}

} // namespace CharactersLogic::MaterialControl
