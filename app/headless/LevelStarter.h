#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <iosfwd>

namespace Engine {
class Context;
}
namespace CharactersLogic {
class CharactersBase;
}

namespace App {

// Follows each level's roster for a headless run: prints its start, win and lose as they happen,
// and, when asked, starts the level as soon as its scene is ready the way the weapon stands do when
// the last one is filled (OnStart, then the walk a second of game time later).
class LevelStarter {
public:
    LevelStarter(Engine::Context& context, std::ostream& out, bool startWithoutWeapons)
        : context(context), out(out), startWithoutWeapons(startWithoutWeapons) {}
    // Called after every frame.
    void Update();

private:
    Engine::Context& context;
    std::ostream& out;
    bool startWithoutWeapons;
    Engine::Handle<CharactersLogic::CharactersBase> roster;
    std::int64_t startAt = -1;
    double walkAt = -1;
};

} // namespace App
