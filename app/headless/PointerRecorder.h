#pragma once

#include "app/headless/ReplayFile.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Engine {
class Context;
}

namespace App {

// Records the pointer (the mouse's left button, the headless autoplay's finger) as the game saw it,
// one change a frame: called after each frame, it notes the press, the release or the move that
// frame's input applied. Replayed before the same frame, each event is applied by that frame's input
// sampling exactly as it was, since the input applies at most one change of a button a frame.
class PointerRecorder {
public:
    PointerRecorder(const Engine::Context& context, ReplayFile& file) : context(context), file(file) {}
    // After frame `frame` (the run's own count, from 0).
    void Update(std::int64_t frame);

private:
    const Engine::Context& context;
    ReplayFile& file;
    bool present = false;
    Engine::Vector2 last;
};

} // namespace App
