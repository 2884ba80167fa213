/*
 * Computes how much surface colour outlasts the fog from the settings alone, changing no state.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
    case FogMode::Linear: {
        const float span = fogEndDistance - fogStartDistance;
        // An end before the start also lands here, so the division below has a positive span: 0 to
        // 300 at distance 75 gives 0.75.
        if (span <= 0.0f) return d < fogEndDistance ? 1.0f : 0.0f;
        return std::clamp((fogEndDistance - d) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
        return std::exp(-fogDensity * d);
    case FogMode::ExponentialSquared: {
        const float x = fogDensity * d;
        return std::exp(-x * x);
    }
    }
    return 1.0f;
}

} // namespace Engine
