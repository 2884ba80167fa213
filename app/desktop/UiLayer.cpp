/*
 * Starts, draws and stops the canvas renderer and the overlay above it. The overlay is created
 * only after the renderer has started, and is shut down before it.
 */
#include "app/desktop/UiLayer.h"

#include "app/desktop/PlayerOverlay.h"
#include "app/desktop/ui/UiRenderer.h"

namespace App::Desktop {

UiLayer::UiLayer() = default;

UiLayer::~UiLayer() {
    Shutdown();
}

bool UiLayer::Init(std::string& error) {
    renderer = std::make_unique<UiRenderer>();
    ready = renderer->Init(error);
    if (!ready) {
        renderer.reset();
        return false;
    }
    overlay = std::make_unique<PlayerOverlay>();
    // An overlay that fails is dropped; Init still returns true and Draw skips it.
    if (!overlay->Init(error)) overlay.reset();
    return ready;
}

void UiLayer::Draw(Engine::Context& context, int width, int height) {
    if (ready) renderer->Draw(context, width, height);
    if (overlay) overlay->Draw(context, width, height);
}

// May run again from the destructor, since the first call clears everything it tests.
void UiLayer::Shutdown() {
    if (overlay) overlay->Shutdown();
    overlay.reset();
    if (ready) renderer->Shutdown();
    ready = false;
    renderer.reset();
}

} // namespace App::Desktop
