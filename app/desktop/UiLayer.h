#pragma once

#include <memory>
#include <string>

namespace Engine {
class Context;
}

namespace App::Desktop {

class PlayerOverlay;
class UiRenderer;

// The interface canvas over the world: forwards to the canvas renderer of app/desktop/ui/, then
// draws the PlayerOverlay over it. When that
// renderer cannot start, nothing is drawn over the world (which still shows and plays).
class UiLayer {
public:
    UiLayer();
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // False with `error` when the canvas renderer exists but cannot start (the world still draws).
    bool Init(std::string& error);
    // Every active canvas over the frame, in the drawable's pixels.
    void Draw(Engine::Context& context, int width, int height);
    void Shutdown();
    const PlayerOverlay* Overlay() const { return overlay.get(); }

private:
    std::unique_ptr<UiRenderer> renderer;
    // Over the canvas: the loading title, the lives, the money earned.
    std::unique_ptr<PlayerOverlay> overlay;
    bool ready = false;
};

} // namespace App::Desktop
