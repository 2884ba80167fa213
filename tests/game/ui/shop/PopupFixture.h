#pragma once

// A level of a tiny game for the popup tests (the victory tests' started loader, money, roster and
// HUD, at a stored level), with helpers that build a popup and its rewarded button in code.

#include "../victory/VictoryFixture.h"
#include "game/ui/RewardedButton.h"

#include <string>

namespace PopupTest {

struct PopupLevel : VictoryTest::WonLevel {
    // The level index (the loader's Level) is `levelIndex`.
    explicit PopupLevel(int levelIndex,
                        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk())
        : WonLevel(levelIndex - 1, 3, 0.5f, 0.0f, sdk) {}

    // A popup of type T on a new object, with a rewarded button below it (found by the popup itself).
    template <typename T> T* AddPopup(const std::string& name, const char* place = "") {
        Engine::GameObject* go = s.Create(name);
        rewarded = AddRewarded(name + "Rewarded", go, place);
        return go->AddComponent<T>();
    }
    // Presses the rewarded button and lets the ad close.
    void PressRewarded(int times = 1) {
        for (int i = 0; i < times; ++i)
            Click(&rewarded->GetGameObject());
        s.Step(3);
    }

    UI::RewardedButton* rewarded = nullptr;
};

} // namespace PopupTest
