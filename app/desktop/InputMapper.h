#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace Engine {
class Input;
}

namespace App::Desktop {

// Turns SDL's events into the engine's input, as a phone's touches would reach it: the mouse's
// buttons (left is the primary pointer), its motion, fingers (touch screens), and the keys the
// engine knows. Window coordinates (points, y down) become engine pixels (origin bottom-left, y up)
// of the drawable. Mouse events SDL synthesises from touches are dropped, since the fingers come
// as their own events. Closing the window asks to quit.
class InputMapper {
public:
    // Sizes of the window in points and of its drawable in pixels, for the coordinate change.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Handles one event; false when it is not an input event.
    bool Handle(const SDL_Event& event, Engine::Input& input);

    // Window point → engine pixel.
    Engine::Vector2 ToScreen(float windowX, float windowY) const;
    // Engine pixel → window point (where a click must land to hit that pixel).
    Engine::Vector2 ToWindow(Engine::Vector2 screen) const;

    bool QuitRequested() const { return quit; }
    // A digit key 1..9 pressed since the last call (0: none).
    int TakeDigit();
    // F1, or a finger put down in the window's top-left corner (CornerPixels square), since the last
    // call: the developer panel's switch.
    bool TakePanelRequest();
    static constexpr float CornerPixels = 48.0f;

private:
    int FingerIndex(std::int64_t fingerId, bool create);

    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    std::map<std::int64_t, int> fingers;
    bool quit = false;
    int digit = 0;
    bool panelRequest = false;
};

} // namespace App::Desktop
