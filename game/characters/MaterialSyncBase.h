#pragma once

#include "engine/content/EngineValues.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string_view>

namespace CharactersLogic::MaterialControl {

// The look of a character when it is hit, killed or dissolved; one subclass per kind of character
// art. On creation (Awake) a subclass replaces the meshes' materials with private copies, so the
// effects on one character never reach another. All tweens use the tween manager's default ease and
// are targeted at this component, so they stop (callbacks included) when the character goes.
class MaterialSyncBase : public Engine::Component {
public:
    // The upper and lower body; the bottom one may be missing.
    Engine::Handle<Engine::Renderer> topMesh;
    Engine::Handle<Engine::Renderer> bottomMesh;
    std::shared_ptr<Engine::Material> transparentMaterial;

    static constexpr float GrayDuration = 0.25f;

    void Awake() override { SetupMaterials(); }

    // The grey look of a character that has been hit for the first time (or is dead).
    virtual void FadeToGray() = 0;
    // Dissolves the character into transparency.
    virtual void FadeOut() = 0;
    // A short flash on a hit; does nothing unless a subclass blinks.
    virtual void Blink() {}

    // Deactivates the top mesh's scene object.
    void ImmediateHideTopMesh();
    // Enables both renderers (each if present).
    void ShowAll();
    // Disables both renderers (each if present).
    void HideAll();

    bool IsBlinking() const { return blinking; }
    const std::shared_ptr<Engine::Material>& CurrentMaterial() const { return currentMaterial; }

    // g = green clamped to 0..1, v = 1 − (1 − g)²; (v, v, v, 1) mixed halfway with white in 8-bit
    // colour (the mix truncates, so black gives 127/255, pure green gives white).
    static Engine::Color Grayscale(Engine::Color c);

    static void Fields(Engine::FieldTable<MaterialSyncBase>& t) {
        t.Field("topMesh", &MaterialSyncBase::topMesh)
            .Field("bottomMesh", &MaterialSyncBase::bottomMesh)
            .Field("transparentMaterial", &MaterialSyncBase::transparentMaterial);
    }

protected:
    enum class TransparentVariant { Surface, AlphaPremultiply };

    // Replaces the meshes' materials with private copies; run once, on creation.
    virtual void SetupMaterials() = 0;

    // Blend source alpha / one minus source alpha, no depth writes, alpha test and blend keywords
    // off, the transparent render queue; plus "_Surface" = 1 or the premultiply keyword.
    static void SwitchToTransparent(Engine::Material& material, TransparentVariant variant);
    // The main alpha set to 1 now, then tweened to 0.
    void FadeAlpha(const std::shared_ptr<Engine::Material>& material, float duration);
    // The float property set to `from` now, then tweened to `to`.
    void TweenFloat(const std::shared_ptr<Engine::Material>& material, std::string_view property, float from,
                    float to, float duration);
    // Unless a blink runs: the current material's "_Lerp" to 1 in 0.25 s, then to 0 in 0.15 s (tween
    // id: the material), then the flag clears.
    void BlinkLerp();
    // Logs an error naming the object and returns null when the top mesh or its first material is
    // missing.
    Engine::Renderer* RequireTopMesh(std::string_view what);
    Engine::Renderer* Bottom() const { return bottomMesh.Get(); }

    std::shared_ptr<Engine::Material> currentMaterial;
    bool blinking = false;
};

} // namespace CharactersLogic::MaterialControl
