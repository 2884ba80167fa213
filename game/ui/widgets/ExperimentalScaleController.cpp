/*
 * Keeps itself going through one-shot delayed calls: Start books the first, and Tick prunes the
 * list, pulses one button and books the next. Each Tick that finds a button books another call, so
 * calling it from elsewhere adds a second chain.
 */
#include "game/ui/widgets/ExperimentalScaleController.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace UI {

void ExperimentalScaleController::Start() {
    ScheduleTick(3, 4);
}

void ExperimentalScaleController::ScheduleTick(int minSeconds, int maxSeconds) {
    // Range's upper end is exclusive: whole seconds from minSeconds to maxSeconds.
    const int seconds = Ctx().random.Range(minSeconds, maxSeconds + 1);
    Engine::Handle<ExperimentalScaleController> self(this);
    Ctx().tweens.DelayedCall(static_cast<float>(seconds), [self] {
        if (ExperimentalScaleController* c = self.Get()) c->Tick();
    });
}

void ExperimentalScaleController::Tick() {
    // Pruning comes before the draw, so the index can only land on a live button.
    std::erase_if(transforms, [](const Engine::Handle<Engine::Button>& h) {
        const Engine::Button* b = h.Get();
        return !b || !b->interactable;
    });
    // Returning before ScheduleTick ends the chain; buttons added later don't restart it.
    if (transforms.empty()) return;
    const int index = Ctx().random.Range(0, static_cast<int>(transforms.size()));
    Engine::Transform& t = transforms[static_cast<std::size_t>(index)]->GetTransform();
    Engine::Handle<Engine::Transform> target(&t);
    // Out and back take 0.5 s, well inside the 3 s minimum gap, so successive pulses don't
    // overlap.
    Engine::DOScale(t, PulseScale, PulseSeconds).OnComplete([target] {
        if (Engine::Transform* pulsed = target.Get()) Engine::DOScale(*pulsed, 1.0f, PulseSeconds);
    });
    ScheduleTick(3, 5);
}

} // namespace UI
