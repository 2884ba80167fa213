#pragma once

#include "engine/tween/Tween.h"
#include "game/characters/MaterialSyncBase.h"

#include <memory>
#include <vector>

namespace CharactersLogic::MaterialControl {

// Characters coloured by their main colour alone: every material of both meshes becomes a private
// copy; grey is each colour's Grayscale.
class ColorBasedMaterialSync : public MaterialSyncBase {
public:
    static constexpr float FadeOutDuration = 0.25f;
    static constexpr float BlinkInDuration = 0.1f;
    static constexpr float BlinkBackDuration = 0.25f;

    void FadeToGray() override;
    // Kills each material's blink first.
    void FadeOut() override;
    // Unless a blink runs: each colour to its Grayscale and back (tween id: the material).
    void Blink() override;

    // The top mesh's copies, then the bottom mesh's.
    const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return materials; }

protected:
    void SetupMaterials() override;

private:
    std::vector<std::shared_ptr<Engine::Material>> materials;
    Engine::Tween backToColored; // kept for content compatibility; not used
};

} // namespace CharactersLogic::MaterialControl
