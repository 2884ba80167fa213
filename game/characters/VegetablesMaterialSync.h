#pragma once

#include "game/characters/MaterialSyncBase.h"

#include <memory>
#include <vector>

namespace CharactersLogic::MaterialControl {

// Characters whose shader has a "_Grayscale" blend; copies of all top-mesh materials become the
// materials of both meshes. A blink flashes "_EmissionColor" grey and back to black.
class VegetablesMaterialSync : public MaterialSyncBase {
public:
    static constexpr float FadeOutDuration = 0.25f;
    static constexpr float BlinkStepDuration = 0.1f;

    void FadeToGray() override;
    void FadeOut() override;
    void Blink() override;

    const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return materials; }

protected:
    void SetupMaterials() override;

private:
    std::vector<std::shared_ptr<Engine::Material>> materials;
};

} // namespace CharactersLogic::MaterialControl
