/*
 * Greys, flashes and dissolves a character by tweening the main colour of its materials.
 * SetupMaterials gathers the private copies that the three effects then walk, so with an empty
 * list they do nothing. Blink tags its sequences with the material's address, which is how FadeOut
 * finds and kills them.
 */
#include "game/characters/ColorBasedMaterialSync.h"

#include "engine/Context.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Sequence.h"

namespace CharactersLogic::MaterialControl {

void ColorBasedMaterialSync::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("ColorBasedMaterialSync");
    if (!top) return;
    // GetMaterials replaces every slot with the renderer's private copy.
    for (const auto& m : top->GetMaterials())
        if (m) materials.push_back(m);
    if (Engine::Renderer* bottom = Bottom())
        for (const auto& m : bottom->GetMaterials())
            if (m) materials.push_back(m);
    currentMaterial = materials.empty() ? nullptr : materials.front();
}

void ColorBasedMaterialSync::FadeToGray() {
    for (const auto& m : materials)
        Engine::DOColor(Ctx().tweens, m, Grayscale(m->GetColor()), GrayDuration).SetTarget(this);
}

void ColorBasedMaterialSync::FadeOut() {
    for (const auto& m : materials) {
        // A blink still running writes the same colour as the fade, so it has to end first.
        Ctx().tweens.KillById(m.get());
        SwitchToTransparent(*m, TransparentVariant::Surface);
        FadeAlpha(m, FadeOutDuration);
    }
}

void ColorBasedMaterialSync::Blink() {
    if (blinking || materials.empty()) return;
    blinking = true;
    for (const auto& m : materials) {
        const Engine::Color colored = m->GetColor();
        // Each material gets its own sequence of 0.1 + 0.25 = 0.35 s; they share one flag, which
        // the first to complete clears.
        Ctx()
            .tweens.CreateSequence()
            .Append(Engine::DOColor(Ctx().tweens, m, Grayscale(colored), BlinkInDuration))
            .Append(Engine::DOColor(Ctx().tweens, m, colored, BlinkBackDuration))
            .SetId(m.get())
            .SetTarget(this)
            .OnComplete([this] { blinking = false; });
    }
}

} // namespace CharactersLogic::MaterialControl
