#pragma once

#include "app/headless/ReplayFile.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Engine {
class Context;
}

namespace App {

// Plays a recorded run back: before each frame it injects the pointer events recorded for it, and it
// compares every checksum the run prints, then the one after the last frame, with the recorded
// ones. The first that differs is printed (level, damage tick, both values) and ends the replay.
class ReplayPlayer {
public:
    ReplayPlayer(Engine::Context& context, std::ostream& out, const ReplayFile& file)
        : context(context), out(out), file(file) {}
    // Before frame `frame` (the run's own count, from 0).
    void BeforeFrame(std::int64_t frame);
    // A checksum the replayed run printed.
    void OnChecksum(int level, std::int64_t tick, std::uint64_t value);
    // After the last frame: the recorded checksums not reached and the end state.
    void Finish(std::int64_t framesRun, std::uint64_t endChecksum);
    bool Differs() const { return differs; }

private:
    void Differ(const std::string& what);

    Engine::Context& context;
    std::ostream& out;
    const ReplayFile& file;
    std::size_t nextEvent = 0;
    std::size_t nextChecksum = 0;
    bool differs = false;
};

} // namespace App
