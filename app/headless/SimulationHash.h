#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <iosfwd>

namespace Engine {
class Context;
}
namespace CharactersLogic {
class CharactersBase;
}

namespace App {

// Prints a checksum of the simulation every N damage ticks of the running level: every character's
// position and lives (in the roster's order), the roster's counter and lives, and the money. Two
// runs with the same seed print the same lines; the first differing line shows where determinism
// was lost. Positions are hashed by their bits, so the check is exact.
class SimulationHash {
public:
    SimulationHash(Engine::Context& context, std::ostream& out, std::int64_t every)
        : context(context), out(out), every(every) {}
    // Called after every frame: follows the current level's roster.
    void Update();
    // The checksum of the current state (0 without a roster).
    std::uint64_t Compute() const;
    // Called with each checksum printed (the level counted from 1 in this run, the damage tick).
    std::function<void(int, std::int64_t, std::uint64_t)> onChecksum;

private:
    Engine::Context& context;
    std::ostream& out;
    std::int64_t every;
    Engine::Handle<CharactersLogic::CharactersBase> roster;
    std::int64_t ticks = 0;
    int level = 0;
};

} // namespace App
