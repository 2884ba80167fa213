#pragma once

#include <cstdint>
#include <functional>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine

namespace App {

// The autoplay's hand in the mini shop, as a person plays it: once the reels have stopped it buys,
// one tap at a time, every middle card whose coin button it can pay or whose ad button has an ad
// ready, waits for each ad to close, and then taps continue. Acts only through taps on what the
// screen shows.
class ShopPlayer {
public:
    // `tap` sends a press and a release at an element's centre on screen.
    ShopPlayer(Engine::Context& context, std::function<void(Engine::GameObject&)> tap);

    // Called after every frame while no gesture is under way; true when it tapped this frame (or
    // waits for its last tap to take effect), so the rest of the autoplay waits.
    bool Step();

private:
    Engine::Context& context;
    std::function<void(Engine::GameObject&)> tap;
    std::int64_t waitUntilFrame = 0;
};

} // namespace App
