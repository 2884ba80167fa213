#pragma once

#include "Scenario.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/sound/SoundEngine.h"

#include <memory>

namespace Testing {

// A scenario with the platform stand-ins a game test needs: the ads SDK (initialised at once, ads
// ready), the sound engine, and the ads facade bound to this context. The game's static state
// (facade flags, cheat switches, single instances) starts from a fresh application each time.
class GameScenario : public Scenario {
public:
    explicit GameScenario(std::uint64_t seed = 12345,
                          Platform::ZorvikSdkSettings sdkSettings = ImmediateSdk());
    ~GameScenario();

    Platform::ZorvikSdk& Sdk() { return *sdk; }
    Platform::SoundEngine& Sound() { return *sound; }

    static Platform::ZorvikSdkSettings ImmediateSdk() {
        Platform::ZorvikSdkSettings s;
        s.initFrames = 0;
        return s;
    }

private:
    std::unique_ptr<Platform::ZorvikSdk> sdk;
    std::unique_ptr<Platform::SoundEngine> sound;
};

} // namespace Testing
