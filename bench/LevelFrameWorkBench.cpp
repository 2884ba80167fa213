// The work of a whole level frame, counted in instructions rather than seconds: the widened level of
// LevelFrameBench at 1,000 and 10,000 characters, stepped over the first frames of its timed window.
// Meant to run under callgrind, one size per process:
//
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=OUT \
//       bench/LevelFrameWorkBench --benchmark_filter=characters:10000
//
// Only the stepped frames are instrumented (the load, the spawn and the mounting of the weapons run
// uninstrumented, so the run takes about a minute at 10,000 characters), and callgrind's totals are
// those frames' instructions: the same binary, seed and frames give the same count whatever else the
// machine does. Instruction counts grow with the work the code does, not with cache misses, so set
// beside the timed growth they tell an algorithm that grows faster than the crowd (both grow) from
// a crowd outgrowing the caches (only time grows). Outside callgrind the program runs the frames
// uninstrumented; its timings then mean little and scripts/bench does not use them.
//
// scripts/bench also runs it with callgrind's cache simulation (--cache-sim=yes, the machine's cache
// sizes), which counts the frames' last-level misses, and once more with a last level larger than
// anything the frames touch, where every miss is a first touch: how much memory the frames touch.

#include "support/LevelScene.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// Frames counted: enough to cover the crowd's steady walk and the weapons' firing cycles, few enough
// for the 10,000-character run to stay near a minute under callgrind.
constexpr int CountedFrames = 40;

void LevelFrameWork(benchmark::State& state) {
    LevelSceneOptions options;
    options.characters = static_cast<int>(state.range(0));
    options.widen = static_cast<float>(state.range(1)) / 100.0f;
    LevelScene scene(options);
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < CountedFrames; ++i)
            scene.Step();
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    state.counters["frames"] = CountedFrames;
    state.counters["alive"] = scene.Alive();
}

// The widened floor plans of LevelFrameBench: sqrt(characters / 99) x 100.
BENCHMARK(LevelFrameWork)
    ->ArgNames({"characters", "widen"})
    ->Args({1000, 318})
    ->Args({10000, 1005})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
