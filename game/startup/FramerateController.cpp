/*
 * Sets the target frame rate once, when the component awakes.
 */
#include "game/startup/FramerateController.h"

#include "engine/Context.h"

namespace Base {

void FramerateController::Awake() {
    Ctx().app.SetTargetFrameRate(TargetFrameRate);
}

} // namespace Base
