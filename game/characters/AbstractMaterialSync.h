#pragma once

#include "game/characters/MaterialSyncBase.h"

namespace CharactersLogic {

// Characters drawn with a two-tone shader ("_Color", "_ColorSecondary", "_Max", "_Min"): both meshes
// share one private copy of the top mesh's material; dying swaps in two copies of the transparent
// material and dissolves them through "_Opacity".
class AbstractMaterialSync : public MaterialControl::MaterialSyncBase {
public:
    static constexpr float FadeOutDuration = 0.45f;
    static constexpr Engine::Color GrayPrimary{0xE2 / 255.0f, 0xE2 / 255.0f, 0xE2 / 255.0f, 1.0f};
    static constexpr Engine::Color GraySecondary{0xC0 / 255.0f, 0xC0 / 255.0f, 0xC0 / 255.0f, 1.0f};
    static constexpr float GrayMax = 0.1f;
    static constexpr float GrayMin = 0.76f;

    void FadeToGray() override;
    // Without a transparent material: an error naming the object, and the look stays.
    void FadeOut() override;

protected:
    void SetupMaterials() override;
};

} // namespace CharactersLogic
