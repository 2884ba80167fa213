/*
 * Sets up the ads SDK and sound engine on top of a scenario and clears the game's static state on
 * both sides of each test.
 */
#include "GameScenario.h"

#include "game/debug/CheatPanelSettings.h"
#include "game/facades/ZorvikBridge.h"

namespace Testing {

namespace {
void ResetGameStatics() {
    ZorvikBridge::ZorvikBridge::ResetForTests();
    Base::CheatPanel::CheatPanelSettings::ResetAll();
}
} // namespace

GameScenario::GameScenario(std::uint64_t seed, Platform::ZorvikSdkSettings sdkSettings) : Scenario(seed) {
    ResetGameStatics();
    sdk = std::make_unique<Platform::ZorvikSdk>(Ctx(), std::move(sdkSettings));
    sound = std::make_unique<Platform::SoundEngine>(Ctx());
    Ctx().services.Provide(sdk.get());
    Ctx().services.Provide(sound.get());
    Platform::ZorvikConfig config;
    config.appKey = "testkey";
    sdk->Initialize(config);
    // Bound last, once the SDK is provided and initialised.
    ZorvikBridge::ZorvikBridge::Bind(&Ctx());
}

// Runs before the members and the base's context are destroyed, so the services are withdrawn
// while still alive.
GameScenario::~GameScenario() {
    ResetGameStatics();
    Ctx().services.Withdraw<Platform::ZorvikSdk>();
    Ctx().services.Withdraw<Platform::SoundEngine>();
}

} // namespace Testing
