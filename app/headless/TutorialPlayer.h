#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine

namespace UI::Tutorials {
class TutorialController;
}

namespace App {

// The autoplay's way through the tutorials of the first levels, as a new player goes: it taps where
// the pointing hand of the placing tutorial points once the hand has settled there (the weapon
// button, then the stand), taps the upgrade tutorial's hand (which buys the upgrade it points at),
// and closes the boost tutorial by tapping its boost button; the upgrade panel, when something opens
// it, is watched and closed by a tap once it invites one. Only pointer events, through the tap
// function it is given.
class TutorialPlayer {
public:
    using TapFunction = std::function<void(float x, float y)>;

    TutorialPlayer(Engine::Context& context, TapFunction tap);

    // True when a tutorial on screen owns this frame: a tap was sent, or the tutorial is between two
    // of its steps and the player waits for the hand. False when no tutorial asks for anything.
    // `mayPlace` says whether the player is ready to place weapons (its upgrades bought): until then
    // the placing tutorial is left waiting, as a player may upgrade first.
    bool Step(bool mayPlace);

private:
    bool UpgradePanel();
    bool PlacingTutorial();
    bool UpgradeTutorial();
    bool BoostTutorial();
    // Taps the centre of an interface element, at most once per `TapFrames`.
    void TapAt(Engine::GameObject& element);

    // Frames left after a tap for the tutorial to take it before the next one.
    static constexpr std::int64_t TapFrames = 20;
    // How long it waits for a placing tutorial to show its hand, or for the hand of a step to come
    // to rest, before it plays on without it.
    static constexpr std::int64_t WaitFrames = 300;

    Engine::Context& context;
    TapFunction tap;
    std::int64_t nextTapFrame = 0;
    Engine::Handle<UI::Tutorials::TutorialController> waitingFor;
    int waitingStep = -1;
    std::int64_t waitUntilFrame = 0;
};

} // namespace App
