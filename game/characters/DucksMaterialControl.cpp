/*
 * Gives the top mesh a single private material and runs grey, blink and dissolve on it; the bottom
 * mesh is left alone. If setup fails, currentMaterial stays null and the effects return without
 * doing anything.
 */
#include "game/characters/DucksMaterialControl.h"

namespace CharactersLogic::MaterialControl {

void DucksMaterialControl::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("DucksMaterialControl");
    if (!top) return;
    currentMaterial = Engine::Material::Instantiate(*top->GetSharedMaterial());
    top->SetMaterials({currentMaterial});
}

void DucksMaterialControl::FadeToGray() {
    TweenFloat(currentMaterial, "_Lerp", 0.0f, 1.0f, GrayDuration);
}

void DucksMaterialControl::FadeOut() {
    if (!currentMaterial) return;
    SwitchToTransparent(*currentMaterial, TransparentVariant::AlphaPremultiply);
    FadeAlpha(currentMaterial, FadeOutDuration);
}

} // namespace CharactersLogic::MaterialControl
