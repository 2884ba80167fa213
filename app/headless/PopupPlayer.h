#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine
namespace UI::PregameManager {
class PregameWindow;
}

namespace App {

// The autoplay's answer to the popups and the main menu, through taps on what the screen shows: it
// taps the menu's tap-to-play layer, takes a popup's rewarded offer when its ad is ready (else closes
// the popup with its plain button), claims a new skill (through the ad claim when an ad is ready),
// and answers the not-enough-money window the same way. It waits until a window has popped in, and
// leaves the taps of one window a second apart.
class PopupPlayer {
public:
    using TapFunction = std::function<void(Engine::GameObject&)>;

    PopupPlayer(Engine::Context& context, TapFunction tap) : context(context), tap(std::move(tap)) {}

    // True when it tapped something this frame.
    bool Step();

private:
    bool Answer(Engine::GameObject& popup);
    bool AnswerWindow(UI::PregameManager::PregameWindow& window);
    // The window's element is on screen and takes taps: active, popped in, interactable.
    bool Offered(Engine::GameObject* element, Engine::GameObject& popup) const;
    void TapAndWait(Engine::GameObject& element);

    Engine::Context& context;
    TapFunction tap;
    // The window on screen and the frame it was first seen.
    Engine::Handle<UI::PregameManager::PregameWindow> seen;
    std::int64_t seenFrame = 0;
    std::int64_t nextFrame = 0;
};

} // namespace App
