#include "game/weapons/WeaponSettings.h"

#include "engine/math/Mathf.h"
#include "game/weapons/WeaponKeys.h"

#include <cmath>

namespace Weapons {

void WeaponSettings::CheckSettings(const WeaponSettings& settings, Engine::ContentReader& reader) {
    if (settings.prefix.empty()) {
        auto atPrefix = reader.Enter("prefix");
        reader.Fail("a weapon needs a name: its prefix is empty");
    }
    if (settings.starsCount < 2 || settings.starsCount > 4) {
        auto atStars = reader.Enter("starsCount");
        reader.Fail("expected 2 to 4 stars, got " + std::to_string(settings.starsCount));
    }
    auto atStep = reader.Enter("unlockStep");
    if (!std::isfinite(settings.unlockStep) || settings.unlockStep < 0.0f || settings.unlockStep > 1.0f)
        reader.Fail("expected an unlock step from 0 to 1, got " + std::to_string(settings.unlockStep));
    if (settings.unlockStep > 0.0f) {
        const int levels = settings.unlockLevel - settings.startLevel;
        // The editor writes the float nearest to 1 / levels; 1e-4 accepts a step typed to four places and
        // still tells neighbouring level counts apart up to 100 levels (1/100 − 1/101 ≈ 1e-4).
        if (levels <= 0 || std::fabs(settings.unlockStep - 1.0f / static_cast<float>(levels)) > 1e-4f) {
            reader.Fail("the unlock step " + std::to_string(settings.unlockStep) +
                        " is not 1 / (unlockLevel " + std::to_string(settings.unlockLevel) +
                        " - startLevel " + std::to_string(settings.startLevel) + ")");
        }
        // Unlocked means a stored progress of exactly 1: the float sum of the steps must reach it (the
        // clamp then holds it there), or the weapon would stay at 0.99999994 for ever.
        float progress = 0.0f;
        for (int i = 0; i < levels; ++i)
            progress = Engine::Mathf::Clamp(progress + settings.unlockStep, 0.0f, 1.0f);
        if (progress != 1.0f)
            reader.Fail("the unlock step " + std::to_string(settings.unlockStep) + " added " +
                        std::to_string(levels) + " times ends below 1; round it up");
    }
}

float WeaponSettings::WeaponUnlockProgress(Engine::PreferencesStore& store) const {
    return WeaponKeys(store).UnlockProgress(prefix);
}

float WeaponSettings::IncreaseWeaponUnlockProgress(Engine::PreferencesStore& store) const {
    return StoreProgress(store, WeaponUnlockProgress(store) + unlockStep);
}

float WeaponSettings::DecreaseWeaponUnlockProgress(Engine::PreferencesStore& store) const {
    return StoreProgress(store, WeaponUnlockProgress(store) - unlockStep);
}

float WeaponSettings::StoreProgress(Engine::PreferencesStore& store, float progress) const {
    const float clamped = Engine::Mathf::Clamp(progress, 0.0f, 1.0f);
    WeaponKeys(store).WriteUnlockProgress(prefix, clamped);
    return clamped;
}

} // namespace Weapons
