#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <iosfwd>

namespace Engine {
class Context;
}
namespace UI {
class SideUI;
}

namespace App {

// The autoplay's use of the HUD widgets, as a player would now and then: before play it takes the
// side money offer when it has slid in with an ad ready (every other offer, as the seed says); during
// play it taps the boost button of a column with a mounted weapon, at most once every eight seconds,
// starting three seconds into the level. Acts only through taps at what the screen shows.
class WidgetPlayer {
public:
    // Taps a point of the screen, in pixels.
    using TapFunction = std::function<void(float x, float y)>;

    // Prints a line for each use, as the autoplay does.
    WidgetPlayer(Engine::Context& context, std::ostream& out, std::uint64_t seed)
        : context(context), out(out), seed(seed) {}

    // One decision a frame: `beforePlay` while the weapon panel waits for the weapons, `playing` while
    // the wave runs. True when it tapped.
    bool Step(bool beforePlay, bool playing, const TapFunction& tap);

private:
    bool TakeSideOffer(const TapFunction& tap);
    bool Boost(const TapFunction& tap);

    Engine::Context& context;
    std::ostream& out;
    std::uint64_t seed;
    Engine::Handle<UI::SideUI> offerSeen;
    std::uint64_t offersSeen = 0;
    std::int64_t playStartFrame = -1;
    std::int64_t nextBoostFrame = 0;
};

} // namespace App
