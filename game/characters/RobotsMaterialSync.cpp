/*
 * Replaces the shared materials of a character's meshes with instances of its own, which the grey
 * and dissolve tweens then change. SetupMaterials has to run first, because FadeOut returns at
 * once while currentMaterial is null.
 */
#include "game/characters/RobotsMaterialSync.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"

namespace CharactersLogic::MaterialControl {

void RobotsMaterialSync::SetupMaterials() {
    Engine::Renderer* top = RequireTopMesh("RobotsMaterialSync");
    if (!top) return;
    currentMaterial = Engine::Material::Instantiate(*top->GetSharedMaterial());
    if (cutMaterial)
        cut = Engine::Material::Instantiate(*cutMaterial);
    else
        Ctx().log.Error("RobotsMaterialSync on '{}': no cut material", GetGameObject().Name());
    // One list serves both meshes, so a tween on either copy shows on top and bottom alike.
    // Without a cut copy the list has one entry.
    std::vector<std::shared_ptr<Engine::Material>> list{currentMaterial};
    if (cut) list.push_back(cut);
    top->SetMaterials(list);
    if (Engine::Renderer* bottom = Bottom()) bottom->SetMaterials(list);
}

void RobotsMaterialSync::FadeToGray() {
    TweenFloat(currentMaterial, "_Lerp", 0.0f, 1.0f, GrayDuration);
}

void RobotsMaterialSync::FadeOut() {
    if (!currentMaterial) return;
    SwitchToTransparent(*currentMaterial, TransparentVariant::AlphaPremultiply);
    TweenFloat(currentMaterial, "_Opacity", 1.0f, 0.0f, FadeOutDuration);
    FadeAlpha(cut, FadeOutDuration);
}

} // namespace CharactersLogic::MaterialControl
