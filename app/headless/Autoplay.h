#pragma once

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

namespace App {

// Plays levels the way a person would, through the same input path: at each level it picks the
// unlocked weapons with the best upgrade level first, mounts them by tapping free stands (a pointer
// press at the stand's point on screen, which the weapon controller turns into a camera ray), and
// watches the crowd. On a win it collects the level's prize and weapon progress as the victory
// screen does, spends money on upgrades, and loads the next level; on a loss it restarts the level.
// One line per level: number, outcome, lives left, characters killed, money, frames.
class Autoplay {
public:
    Autoplay(Engine::Context& context, std::ostream& out, std::int64_t levels);
    ~Autoplay();
    // Called after every frame.
    void Update();
    // The requested number of levels has been played.
    bool Done() const { return levels > 0 && played >= levels; }
    std::int64_t Played() const { return played; }

private:
    enum class Phase { WaitingForLevel, Settling, Placing, Tapping, Playing, Finishing };

    void BeginLevel(CharactersLogic::CharactersBase& roster);
    // Picks the next weapon and asks the controller to place it; false when nothing can be placed.
    bool SelectNext();
    // The stand the next tap goes to, or nullptr.
    Engine::GameObject* NextFreeStand() const;
    void Finish(bool won);
    void CollectVictory();
    void BuyUpgrades();
    int InternalLevel(const std::string& prefix) const;

    Engine::Context& context;
    std::ostream& out;
    std::int64_t levels;
    std::int64_t played = 0;
    Phase phase = Phase::WaitingForLevel;
    Engine::Handle<CharactersLogic::CharactersBase> roster;
    std::vector<std::shared_ptr<Weapons::WeaponSettings>> choice;
    std::set<std::string> used;
    Engine::Handle<Engine::GameObject> tappedStand;
    std::int64_t waitUntilFrame = 0;
    std::int64_t startFrame = 0;
    int outcome = 0; // 1 won, −1 lost
    int lossesInARow = 0;
};

} // namespace App
