#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

namespace Base {

// Asks the platform for 60 frames per second as soon as it is created.
class FramerateController : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    void Awake() override;

    static void Fields(Engine::FieldTable<FramerateController>&) {}
};

} // namespace Base
