#pragma once

#include <string_view>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine

namespace UI::VictoryUI {

// The sounds and haptics of the victory panels. Sounds go through the level loader's sound facade
// (on the global sound object unless an object is given) and are skipped when there is none.
// Haptics are switched off at start-up, so the impact has no effect; it stays where play has it.
class VictoryFeedback {
public:
    static void Sound(Engine::Context& ctx, std::string_view event, Engine::GameObject* on = nullptr);
    static void LightHaptic(Engine::Context& ctx);
};

} // namespace UI::VictoryUI
