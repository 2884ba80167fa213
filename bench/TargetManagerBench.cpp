// Cost of target selection and of the damage tick.
//
// - TargetFrame: one frame of the target manager (TargetManager::Update alone) at 10, 100, 1000 and
//   10000 live characters on the ground with 1, 3 and 20 untargeted weapons (modes Closest, Random,
//   MultipleRandom, MultipleClosest in turn, radius 15, three targets), for each way of answering the
//   queries: Auto (what the game runs), SharedTree, Scan, and Literal (a candidate copy and a tree
//   rebuilt per weapon, the plain reading of the rules). The crowd walks (every position moves a
//   little between frames, so trees are rebuilt) or stands still. Between frames, untimed, every
//   weapon drops its targets and releases them, so each frame serves all of them again (Literal runs
//   with the walking crowd only). The counter
//   handed is the characters reserved per frame: the same in every mode for the same case;
//   tree_frames the share of frames that queried the shared tree (Auto's choice).
//   TargetFrameAllHeld: the same with every weapon holding targets.
// - TreeBuild / Nearest: the pieces UseTree's cost model is made of.
// - DamageTick: the roster's damage tick (OnApplyDamage over every character) with two queued
//   requests per character from two attackers, none fatal; queuing is untimed.

#include "game/characters/CharactersBase.h"
#include "game/weapons/TargetPointTree.h"
#include "support/TargetCrowd.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using Engine::Vector3;
using Selection = Weapons::TargetManager::Selection;

void TargetFrame(benchmark::State& state, Selection selection) {
    const int count = static_cast<int>(state.range(0));
    const int weaponCount = static_cast<int>(state.range(1));
    const bool walking = state.range(2) != 0;
    TargetCrowd level(count, weaponCount);
    level.manager->selection = selection;
    double handed = 0, treeFrames = 0;
    for (auto _ : state) {
        level.manager->Update();
        state.PauseTiming();
        handed += static_cast<double>(level.manager->ReservedCount());
        treeFrames += level.manager->LastFrameUsedTree() ? 1 : 0;
        level.ReleaseAll();
        if (walking) level.Walk();
        state.ResumeTiming();
    }
    state.counters["handed"] = handed / static_cast<double>(state.iterations());
    state.counters["tree_frames"] = treeFrames / static_cast<double>(state.iterations());
}

// Five repetitions of every case: the report's tables take their median; the comparison of the modes
// takes the fastest of each (on a shared machine the same case runs up to 3x slower in a busy
// moment, and other work only ever adds time).
void SelectionArgs(benchmark::internal::Benchmark* b, bool standing) {
    b->ArgNames({"characters", "weapons", "walking"});
    for (int walking : {1, 0}) {
        if (walking == 0 && !standing) continue;
        for (int count : {10, 100, 1000, 10000})
            for (int weapons : {1, 3, 20})
                b->Args({count, weapons, walking});
    }
    b->Unit(benchmark::kMicrosecond)->MinTime(0.05)->Repetitions(5);
}
void WalkingAndStanding(benchmark::internal::Benchmark* b) {
    SelectionArgs(b, true);
}
void WalkingOnly(benchmark::internal::Benchmark* b) {
    SelectionArgs(b, false);
}

BENCHMARK_CAPTURE(TargetFrame, Auto, Selection::Auto)->Apply(WalkingAndStanding);
BENCHMARK_CAPTURE(TargetFrame, SharedTree, Selection::SharedTree)->Apply(WalkingAndStanding);
BENCHMARK_CAPTURE(TargetFrame, Scan, Selection::Scan)->Apply(WalkingAndStanding);
BENCHMARK_CAPTURE(TargetFrame, Literal, Selection::Literal)->Apply(WalkingOnly);

// The steady state of a level: every weapon holds its targets, so the frame hands out nothing.
void TargetFrameAllHeld(benchmark::State& state) {
    TargetCrowd level(static_cast<int>(state.range(0)), 20);
    level.manager->Update();
    for (auto _ : state)
        level.manager->Update();
}
BENCHMARK(TargetFrameAllHeld)
    ->ArgName("characters")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

std::vector<Vector3> Cloud(int count) {
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    std::vector<Vector3> points(static_cast<std::size_t>(count));
    for (Vector3& p : points)
        p = {d(rng), 0, d(rng)};
    return points;
}

void TreeBuild(benchmark::State& state) {
    const std::vector<Vector3> points = Cloud(static_cast<int>(state.range(0)));
    Weapons::TargetPointTree tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.Build(points, true, true));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TreeBuild)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

void Nearest(benchmark::State& state, Weapons::TargetPointTree::Method method) {
    const std::vector<Vector3> points = Cloud(static_cast<int>(state.range(0)));
    Weapons::TargetPointTree tree;
    tree.Build(points, true);
    const std::vector<Vector3> queries = Cloud(256);
    std::size_t q = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.Nearest(queries[q++ & 255], {}, method));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(Nearest, Tree, Weapons::TargetPointTree::Method::Tree)
    ->RangeMultiplier(4)
    ->Range(16, 16384);
BENCHMARK_CAPTURE(Nearest, Scan, Weapons::TargetPointTree::Method::Scan)
    ->RangeMultiplier(4)
    ->Range(16, 16384)
    ->Complexity();

void DamageTick(benchmark::State& state) {
    TargetCrowd level(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        state.PauseTiming();
        level.QueueDamage();
        state.ResumeTiming();
        level.roster->OnApplyDamage.Invoke();
    }
}
BENCHMARK(DamageTick)
    ->ArgName("characters")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
