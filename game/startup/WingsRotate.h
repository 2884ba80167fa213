#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

namespace LevelEnv {

// Turns a decorative part (a mill's wings) about its own forward axis, after all frame updates.
class WingsRotate : public Engine::Component {
public:
    static constexpr float DegreesPerSecond = 10.0f;

    // Game time: a paused game (time scale 0) stops the wings.
    void LateUpdate() override;

    static void Fields(Engine::FieldTable<WingsRotate>&) {}
};

} // namespace LevelEnv
