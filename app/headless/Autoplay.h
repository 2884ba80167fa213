#pragma once

#include "app/headless/WidgetPlayer.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Context;
class GameObject;
} // namespace Engine
namespace CharactersLogic {
class CharactersBase;
}
namespace Weapons {
class WeaponSettings;
}
namespace UI {
class WeaponButton;
}

namespace App {

class ShopPlayer;
class PopupPlayer;
class TutorialPlayer;

// Plays levels the way a person would, through the level interface and pointer events only: once
// the weapon panel is in, it taps the upgrade buttons of the cheapest upgrades while the money lasts,
// then picks weapons (the unlocked ones with the best upgrade level first) by tapping their buttons
// and mounts them by tapping free stands (a press at the stand's point on screen, which the weapon
// controller turns into a camera ray). A button on another page of the bar is brought in by
// dragging the bar, as is the swipe hint closed. On a loss it taps the defeat screen's restart (its
// skip after two losses in a row). After a win it plays the victory panel: on its first page the free
// claim, else the rewarded unlock when an ad is ready, else no-thanks; on the second page double
// money or the spin when offered with an ad ready, else continue (and now and then, as the seed says,
// restart when it is offered). One line per level, printed once the level is left (so its money
// holds the prize): number, outcome, lives left, characters killed, money, frames.
class Autoplay {
public:
    Autoplay(Engine::Context& context, std::ostream& out, std::int64_t levels, std::uint64_t seed = 0);
    ~Autoplay();
    // Called after every frame.
    void Update();
    // The requested number of levels has been played.
    bool Done() const { return levels > 0 && played >= levels; }
    std::int64_t Played() const { return played; }
    // The run met a level it could not start or finish within a bound (StuckSeconds of game time,
    // or no way out of the defeat screen or the victory panel); Why() says which and why. The run
    // has been asked to quit.
    bool Stuck() const { return !stuckReason.empty(); }
    const std::string& Why() const { return stuckReason; }

    // Game time a level may take from its scene's start to being left (a restart begins it again)
    // before the run counts it as stuck; the shipped levels take a few minutes at most.
    static constexpr double StuckSeconds = 20.0 * 60.0;
    // Game time the autoplay waits for the skip of a level that cannot start.
    static constexpr double SkipWaitSeconds = 10.0;

private:
    enum class Phase {
        WaitingForLevel,
        Settling,  // the weapon panel slides in
        Upgrading, // tapping upgrade buttons
        Upgraded,  // waiting for an upgrade's animation
        Placing,   // tapping a weapon button
        Selected,  // tapping the stand
        Tapping,   // waiting for the stand to mount
        Playing,
        Finishing,
        Victory,     // tapping the victory panel's buttons
        Leaving,     // a way out of the won level was taken; the next level loads
        Defeated,    // waiting for the defeat screen's buttons
        CannotStart, // nothing can be placed: waiting for the level's skip
    };
    // One pointer event, sent after the frame counter reaches `frame`.
    struct PointerStep {
        enum class Kind { Down, Move, Up } kind;
        float x, y;
    };

    void BeginLevel(CharactersLogic::CharactersBase& roster);
    // The panel is in, nothing slides and the bar takes taps (the swipe hint is closed by a drag).
    bool InterfaceReady();
    // Taps the upgrade button of the cheapest upgrade the money pays for; false when there is none.
    bool TapNextUpgrade();
    // Taps the button of the next weapon to place; false when nothing can be placed.
    bool TapNextWeapon();
    // Taps the stand the picked weapon goes to.
    bool TapStand();
    // The stand the next weapon goes to, or nullptr.
    Engine::GameObject* NextFreeStand() const;
    // Drags the bar one page toward the button when it is on another page; true when a drag was sent
    // (the tap waits for the next decision), false when the button is in view.
    bool BringIntoView(UI::WeaponButton& button);
    void Tap(Engine::GameObject& element);
    void Tap(float x, float y);
    void Drag(float fromX, float toX, float y);
    // With a skill that holds uses and a live character in reach: taps the skill's button when it is
    // not the selected one, else the ground at the character. False when there is nothing to do.
    bool FireSkill();
    void Finish(bool won);
    // Taps what the victory panel offers; false while nothing is offered yet.
    bool TapVictoryPanel();
    // The level line of the level just left.
    void PrintLevelLine();
    int InternalLevel(const std::string& prefix) const;
    // Taps the skip offered on a level that cannot start; false while it is not shown.
    bool TapSkipOfACannotStartLevel();
    // Ends the run: prints the reason with the level it happened on, and asks to quit.
    void Fail(const std::string& why);
    // "level N (scene)" of the current level.
    std::string LevelName() const;

    Engine::Context& context;
    std::ostream& out;
    std::int64_t levels;
    std::int64_t played = 0;
    Phase phase = Phase::WaitingForLevel;
    Engine::Handle<CharactersLogic::CharactersBase> roster;
    std::vector<std::shared_ptr<Weapons::WeaponSettings>> choice;
    std::set<std::string> used;
    Engine::Handle<Engine::GameObject> tappedStand;
    std::string picked;
    int pickedLevel = 0;
    Engine::Handle<UI::WeaponButton> upgrading;
    int moneyBefore = 0;
    std::vector<PointerStep> gesture;
    std::size_t gestureStep = 0;
    std::int64_t waitUntilFrame = 0;
    std::int64_t startFrame = 0;
    int outcome = 0; // 1 won, −1 lost
    int lossesInARow = 0;
    std::uint64_t seed = 0;
    // The line of the level just ended, less its money (read once the level is left).
    std::string pendingLine;
    int pendingFrames = 0;
    bool answeredFirstPage = false;
    // Frames between the taps of a skill's button and of the ground.
    static constexpr std::int64_t SkillTapFrames = 20;
    std::int64_t nextSkillFrame = 0;
    // Buys from the mini shop and closes it.
    std::unique_ptr<ShopPlayer> shopPlayer;
    // Answers the popups and the main menu.
    std::unique_ptr<PopupPlayer> popups;
    // Follows the tutorials' pointing hand while one is on screen.
    std::unique_ptr<TutorialPlayer> tutorialPlayer;
    std::string stuckReason;
    // The frame the current level began at (restarts begin it again); the watchdog counts from it.
    std::int64_t levelBeganFrame = 0;
    std::string cannotStartWhy;
    // The side offer and the boost buttons.
    WidgetPlayer widgets{context, out, seed};
};

} // namespace App
