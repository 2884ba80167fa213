#pragma once

#include "game/characters/MaterialSyncBase.h"

namespace CharactersLogic::MaterialControl {

// Characters with a cut surface given by cutMaterial: both meshes get (current, cut) copies; they
// dissolve through "_Opacity". They do not blink.
class RobotsMaterialSync : public MaterialSyncBase {
public:
    std::shared_ptr<Engine::Material> cutMaterial;

    static constexpr float FadeOutDuration = 0.45f;

    void FadeToGray() override;
    void FadeOut() override;

    const std::shared_ptr<Engine::Material>& CutCopy() const { return cut; }

    static void Fields(Engine::FieldTable<RobotsMaterialSync>& t) {
        t.Inherit<MaterialSyncBase>().Field("cutMaterial", &RobotsMaterialSync::cutMaterial);
    }

protected:
    void SetupMaterials() override;

private:
    std::shared_ptr<Engine::Material> cut;
};

} // namespace CharactersLogic::MaterialControl
