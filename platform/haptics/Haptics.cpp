/*
 * Lets a transient impulse reach the shared counter only when its strength values are in range.
 */
#include "platform/haptics/Haptics.h"

namespace Platform {

void Haptics::PlayTransient(float intensity, float sharpness) {
    if (intensity <= 0.0f || sharpness < 0.0f) return;
    Count();
}

} // namespace Platform
