#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class Button;
}

namespace UI {

// Every few seconds pulses one random usable button of its list (to 1.2 and back, 0.25 s each way):
// the first pulse 3 or 4 s after its first frame, then every 3, 4 or 5 s (whole seconds, real time).
// Buttons that stopped being interactable leave the list for good; with none left it stops.
class ExperimentalScaleController : public Engine::Component {
public:
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.25f;

    std::vector<Engine::Handle<Engine::Button>> transforms;

    void Start() override;
    // One pulse and the next tick's schedule.
    void Tick();

    static void Fields(Engine::FieldTable<ExperimentalScaleController>& t) {
        t.Field("transforms", &ExperimentalScaleController::transforms);
    }

private:
    void ScheduleTick(int minSeconds, int maxSeconds);
};

} // namespace UI
