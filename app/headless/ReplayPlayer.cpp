/*
 * Feeds a recorded run's pointer events back into the input and compares the new run with the
 * record. BeforeFrame must run before the frame samples its input; OnChecksum takes the checksums
 * in the order they arise, and Finish compares what is left once the run has ended. The first
 * difference goes through Differ, which ends the comparison.
 */
#include "app/headless/ReplayPlayer.h"

#include "engine/Context.h"

#include <fmt/format.h>
#include <ostream>

namespace App {

void ReplayPlayer::BeforeFrame(std::int64_t frame) {
    using Kind = ReplayFile::PointerKind;
    // Several events of one frame are injected in file order, and nextEvent keeps the place
    // between calls.
    for (; nextEvent < file.events.size() && file.events[nextEvent].frame <= frame; ++nextEvent) {
        const ReplayFile::PointerEvent& e = file.events[nextEvent];
        const Engine::Vector2 at{e.x, e.y};
        switch (e.kind) {
        case Kind::Down:
            context.input.InjectPointerDown(at);
            break;
        case Kind::Move:
            context.input.InjectPointerMove(at);
            break;
        case Kind::Up:
            context.input.InjectPointerUp(at);
            break;
        }
    }
}

void ReplayPlayer::Differ(const std::string& what) {
    // Just the first difference is printed; after it OnChecksum and Finish return at once.
    if (differs) return;
    differs = true;
    out << "replay: differs: " << what << std::endl;
    context.app.Quit();
}

void ReplayPlayer::OnChecksum(int level, std::int64_t tick, std::uint64_t value) {
    if (differs) return;
    if (nextChecksum >= file.checksums.size()) {
        Differ(fmt::format("level {0} tick {1} has checksum {2:016x}, past the last recorded one", level,
                           tick, value));
        return;
    }
    const ReplayFile::Checksum& recorded = file.checksums[nextChecksum++];
    // Position and value must both match, so a skipped or extra checksum shows up here too.
    if (recorded.level != level || recorded.tick != tick || recorded.value != value)
        Differ(fmt::format(
            "first at level {0} tick {1}: recorded {2:016x} (level {3} tick {4}), replayed {5:016x}", level,
            tick, recorded.value, recorded.level, recorded.tick, value));
}

void ReplayPlayer::Finish(std::int64_t framesRun, std::uint64_t endChecksum) {
    if (differs) return;
    // With 12 recorded checksums and 10 replayed, index 10 names the first missing one. This comes
    // before the frame count because it tells where the runs parted.
    if (nextChecksum < file.checksums.size()) {
        const ReplayFile::Checksum& missing = file.checksums[nextChecksum];
        Differ(
            fmt::format("the recorded checksum of level {0} tick {1} was never reached (the run ended after "
                        "{2} of {3} frames)",
                        missing.level, missing.tick, framesRun, file.frames));
        return;
    }
    if (framesRun != file.frames) {
        Differ(fmt::format("the run ended after {0} of {1} recorded frames", framesRun, file.frames));
        return;
    }
    if (endChecksum != file.endChecksum) {
        Differ(fmt::format("the state after the last frame: recorded {0:016x}, replayed {1:016x}",
                           file.endChecksum, endChecksum));
        return;
    }
    out << fmt::format("replay: the same run: {0} frames, {1} checksums and the end state match", framesRun,
                       file.checksums.size())
        << std::endl;
}

} // namespace App
