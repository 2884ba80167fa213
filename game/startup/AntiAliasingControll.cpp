/*
 * Listens for scene loads from start until destruction and adjusts the main camera after each
 * replacing load.
 */
#include "game/startup/AntiAliasingControll.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"

void AntiAliasingControll::Start() {
    if (_isUnsupportedIPhone) {
        Ctx().Destroy(this);
        return;
    }
    Engine::Context* ctx = &Ctx();
    listener = ctx->sceneEvents.sceneLoaded.AddListener(this, [ctx](int, Engine::LoadSceneMode mode) {
        // An additive load keeps the scenes already present, so the main camera is left as it is.
        if (mode == Engine::LoadSceneMode::Additive) return;
        if (Engine::Camera* main = Engine::Camera::Main(ctx->world)) {
            main->antialiasing = Engine::CameraAntialiasing::FastApproximate;
            main->antialiasingQuality = Engine::CameraAntialiasingQuality::Low;
        }
    });
}

void AntiAliasingControll::OnDestroy() {
    Ctx().sceneEvents.sceneLoaded.RemoveListener(listener);
}
