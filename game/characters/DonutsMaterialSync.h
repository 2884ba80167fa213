#pragma once

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/MaterialSyncBase.h"

namespace CharactersLogic::MaterialControl {

// Characters with a cut surface and separate limbs: both meshes get (current, cut), the copies of
// the top mesh's first and second materials; the limbs get a copy of limbsMaterial.
class DonutsMaterialSync : public MaterialSyncBase {
public:
    std::shared_ptr<Engine::Material> cutMaterial;
    std::shared_ptr<Engine::Material> limbsMaterial;
    Engine::Handle<Engine::SkinnedMeshRenderer> limbs;

    static constexpr float FadeOutDuration = 0.25f;

    void FadeToGray() override;
    void FadeOut() override;
    void Blink() override { BlinkLerp(); }

    const std::shared_ptr<Engine::Material>& CutCopy() const { return cut; }
    const std::shared_ptr<Engine::Material>& LimbsCopy() const { return limbsCopy; }

    static void Fields(Engine::FieldTable<DonutsMaterialSync>& t) {
        t.Inherit<MaterialSyncBase>()
            .Field("cutMaterial", &DonutsMaterialSync::cutMaterial)
            .Field("limbsMaterial", &DonutsMaterialSync::limbsMaterial)
            .Field("limbs", &DonutsMaterialSync::limbs);
    }

protected:
    // A top mesh with fewer than two materials is an error naming the object.
    void SetupMaterials() override;

private:
    std::shared_ptr<Engine::Material> cut;
    std::shared_ptr<Engine::Material> limbsCopy;
};

} // namespace CharactersLogic::MaterialControl
