/*
 * Copies fog values between the scene's render settings and the component's fields, in either
 * direction.
 */
#include "game/startup/FogSettings.h"

#include "engine/Context.h"

#include <algorithm>
#include <cmath>

namespace Base {

namespace {
float To8Bit(float channel) {
    // Clamping comes first, so 1.4 gives 1; 0.5 becomes 128/255, about 0.502.
    return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}
} // namespace

void FogSettings::Create() {
    const Engine::RenderSettings& scene = Ctx().renderSettings;
    const Engine::Color c = scene.fogColor;
    fogColor = {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b), To8Bit(c.a)};
    fogStart = scene.fogStartDistance;
    fogEnd = scene.fogEndDistance;
    fogMode = scene.fogMode;
}

void FogSettings::Restore() {
    Engine::RenderSettings& scene = Ctx().renderSettings;
    // Start and end distances describe linear fog only, so other modes cannot be rebuilt from
    // these fields.
    if (fogMode != Engine::FogMode::Linear) {
        scene.fog = false;
        return;
    }
    scene.fogColor = fogColor;
    scene.fogStartDistance = fogStart;
    scene.fogEndDistance = fogEnd;
    scene.fogMode = fogMode;
}

} // namespace Base
