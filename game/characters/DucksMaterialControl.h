#pragma once

#include "game/characters/MaterialSyncBase.h"

namespace CharactersLogic::MaterialControl {

// Characters with one material blended to grey through "_Lerp"; the top mesh keeps only its copy.
class DucksMaterialControl : public MaterialSyncBase {
public:
    static constexpr float FadeOutDuration = 0.25f;

    void FadeToGray() override;
    void FadeOut() override;
    void Blink() override { BlinkLerp(); }

protected:
    void SetupMaterials() override;
};

} // namespace CharactersLogic::MaterialControl
