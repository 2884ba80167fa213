// Cost of a whole headless frame of a real level scene: the largest shipped crowd (the hard
// catalogue's tenth level, 99 characters in "scenes/levels/ducks") walking to the chest while a knife,
// a cannon and a minigun fire at it (see support/LevelScene.h). Measured from the first walking
// frame, over a fixed number of frames, so every repetition times the same frames of the same
// seeded level; each repetition loads the level anew.
//
// - LevelFrame/characters:99: the shipped crowd. doubleCrowd:1: the cheat panel's double-crowd
//   switch (198). characters:990: ten times the shipped crowd in the same scene.
// - LevelFrame/.../widen: the scene's floor plan scaled so the crowd keeps the shipped density
//   (1000 and 10000 characters, the same 200 frames): the growth of the whole frame without the crowd
//   piling up. Seven repetitions each: on a shared machine their spread is wide, and the report
//   judges the ratios on the least disturbed one, which is only fair with as many chances on both
//   sides (scripts/bench runs each in three processes).
//
// Counters, per frame: navigation_ms (the crowd update alone), physics_ms (the physics steps alone),
// rest_ms (everything else), and at the end the characters still alive and the crowd's agents.

#include "support/LevelScene.h"
#include "support/ProcessMemory.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void LevelFrame(benchmark::State& state) {
    LevelSceneOptions options;
    options.characters = static_cast<int>(state.range(0));
    options.doubleCrowd = state.range(1) != 0;
    options.widen = state.range(2) > 0 ? static_cast<float>(state.range(2)) / 100.0f : 1.0f;
    if (options.characters == 99) options.characters = 0; // the shipped level as it is
    LevelScene scene(options);
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    double navigation = 0, physics = 0, frames = 0;
    for (auto _ : state) {
        scene.Step();
        navigation += scene.NavigationSeconds();
        physics += scene.PhysicsSeconds();
        state.SetIterationTime(scene.FrameSeconds());
        frames += 1;
    }
    const double ms = 1000.0 / frames;
    state.counters["navigation_ms"] = navigation * ms;
    state.counters["physics_ms"] = physics * ms;
    state.counters["characters"] = scene.Characters();
    state.counters["alive"] = scene.Alive();
    state.counters["agents"] = scene.Agents();
    state.counters["peak_rss_kib"] = static_cast<double>(ProcessMemory::PeakResidentKiB());
}

// Arguments: characters (99: the shipped level), double-crowd switch, widen × 100 (0: as shipped).
BENCHMARK(LevelFrame)
    ->ArgNames({"characters", "doubleCrowd", "widen"})
    ->Args({99, 0, 0})
    ->Args({99, 1, 0})
    ->Iterations(300)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)
    ->ArgNames({"characters", "doubleCrowd", "widen"})
    ->Args({990, 0, 0})
    ->Iterations(200)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)
    ->ArgNames({"characters", "doubleCrowd", "widen"})
    ->Args({1000, 0, 318}) // sqrt(1000 / 99) = 3.18
    ->Iterations(200)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)
    ->ArgNames({"characters", "doubleCrowd", "widen"})
    ->Args({10000, 0, 1005}) // sqrt(10000 / 99) = 10.05
    ->Iterations(200)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
