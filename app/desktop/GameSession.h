#pragma once

#include "app/headless/RunnerOptions.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace Engine {
class Context;
}
namespace Platform {
class SoundEngine;
}

namespace App::Desktop {

// One run of the game as the headless runner sets it up: the context with the run's seed and log
// level, the preferences store and log file of the data folder, the platform stand-ins (ads SDK,
// sound, haptics), the start scene, and the run's observers (loading report, level starter,
// autoplay, simulation hashes), each updated after every frame exactly as headless. The window
// only reads the scene model and injects input, so a run stepped with the same frame durations
// tells the same story in both.
class GameSession {
public:
    GameSession(const RunnerOptions& options, std::ostream& out);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the context and loads the start scene. Returns −1 when the game runs, else the exit
    // status (2 for a bad setting, 1 when the start scene cannot load; one line on `err`).
    int Start(std::ostream& err);
    // One frame of `seconds` of real time, then the observers.
    void Step(double seconds);
    // The autoplay has played its levels (never true without --autoplay).
    bool AutoplayDone() const;
    // The game asked to end the run.
    bool QuitRequested() const;
    // The run met content errors; they have been written to Start's `err`, and the run ends with 1.
    bool ContentFailed() const { return contentFailed; }
    // Reports an unfinished autoplay and saves whatever is still pending (a clean exit).
    void Finish();

    Engine::Context& Context() { return *context; }
    bool Started() const { return context != nullptr; }
    // The game's sound engine while the game runs, else null.
    const Platform::SoundEngine* Sound() const;

private:
    struct Parts;

    RunnerOptions options;
    std::ostream& out;
    std::unique_ptr<Engine::Context> context;
    std::unique_ptr<Parts> parts;
    bool finished = false;
    std::ostream* err = nullptr;
    bool contentFailed = false;
};

} // namespace App::Desktop
