#pragma once

#include "engine/content/EnumTable.h"
#include "engine/math/Color.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
inline void EnumNames(EnumTable<FogMode>& t) {
    t.Value("Linear", FogMode::Linear)
        .Value("Exponential", FogMode::Exponential)
        .Value("ExponentialSquared", FogMode::ExponentialSquared);
}

// The scene-wide look: distance fog and ambient light. One per context (Context::renderSettings),
// read by the front-end every frame; the game's scene settings copy and restore it.
class RenderSettings {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    // Linear fog starts at fogStartDistance and is full at fogEndDistance; the exponential modes use
    // fogDensity.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;

    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;

    // How much of the surface colour survives at a distance from the eye: 1 = no fog, 0 = only fog
    // colour. Always 1 while fog is off. Linear: (end − d) / (end − start), clamped to 0..1 (a zero
    // span gives a hard edge at the end); exponential: e^(−density·d); squared: e^(−(density·d)²).
    float FogFactor(float distance) const;
    // Resets every value to the defaults above (a new scene without its own settings).
    void Reset() { *this = RenderSettings(); }
};

} // namespace Engine
