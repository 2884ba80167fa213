/*
 * Turns the input state after a frame into at most one replay event, testing for a press, then a
 * release, then a move.
 */
#include "app/headless/PointerRecorder.h"

#include "engine/Context.h"

namespace App {

void PointerRecorder::Update(std::int64_t frame) {
    const Engine::Input& input = context.input;
    if (!input.MousePresent()) return;
    const Engine::Vector2 at = input.MousePosition();
    using Kind = ReplayFile::PointerKind;
    if (input.GetMouseButtonDown(0))
        file.events.push_back({frame, Kind::Down, at.x, at.y});
    else if (input.GetMouseButtonUp(0))
        file.events.push_back({frame, Kind::Up, at.x, at.y});
    else if (!present || at.x != last.x || at.y != last.y)
        file.events.push_back({frame, Kind::Move, at.x, at.y});
    // Until this is set, even an unmoved pointer yields a move.
    present = true;
    last = at;
}

} // namespace App
