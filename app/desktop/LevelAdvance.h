#pragma once

#include "engine/core/Handle.h"

#include <iosfwd>

namespace Engine {
class Context;
}
namespace CharactersLogic {
class CharactersBase;
}

namespace App::Desktop {

// Stands in for the victory and defeat screens until the interface has them: once the level's
// roster has won or lost, one line on `out` says how to go on, and the go-on key (Return or Space)
// does what those screens' buttons do to the level: after a win the stored level moves on and the
// next one loads with the victory screen's stand-in (prize, unlock progress, the tutorial key), after
// a loss the same level loads again (a bonus level replays its special). A screen of the interface that
// goes on first wins: the key does nothing once the level is gone.
class LevelAdvance {
public:
    explicit LevelAdvance(std::ostream& out) : out(out) {}
    LevelAdvance(const LevelAdvance&) = delete;
    LevelAdvance& operator=(const LevelAdvance&) = delete;

    // After every frame, with whether the go-on key was pressed in it.
    void Update(Engine::Context& context, bool goOn);

private:
    std::ostream& out;
    Engine::Handle<CharactersLogic::CharactersBase> roster;
    // Shared with the roster's listeners: 1 won, −1 lost, 0 still playing.
    std::shared_ptr<int> outcome = std::make_shared<int>(0);
    bool told = false;
};

} // namespace App::Desktop
