// Heap allocations per frame in the steady state, counted by the counting allocator (every global
// operator new of the process; see support/CountingAllocator.h). Each case warms up first, so
// buffers that are kept across frames have grown; from then on a frame that allocates shows up as
// allocs_per_frame > 0. Times are reported, but the counters are the point.
//
// - TargetManagerAllocs: TargetManager::Update with every weapon served each frame (released
//   untimed and uncounted in between) and the crowd walking; and with every weapon holding targets.
// - DamageTickAllocs: the roster's damage tick over two queued requests per character; queuing the
//   requests (CharacterController::Damage) is counted apart as queue_allocs_per_frame.
// - InterfaceRefreshAllocs: the level interface's per-frame refresh in the real level scene (the
//   LateUpdate of the interface controller, of every weapon button and of every rewarded button,
//   called directly while the crowd walks), and LevelFrameAllocs: whole frames of that scene.

#include "game/characters/CharactersBase.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "support/CountingAllocator.h"
#include "support/LevelScene.h"
#include "support/TargetCrowd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int WarmUpFrames = 30;

void Report(benchmark::State& state, std::uint64_t allocations, std::uint64_t bytes) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / frames;
}

void TargetManagerAllocs(benchmark::State& state) {
    const bool held = state.range(2) != 0;
    TargetCrowd level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < WarmUpFrames; ++i) {
        level.manager->Update();
        if (!held) level.ReleaseAll();
        level.Walk();
    }
    std::uint64_t allocations = 0, bytes = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = CountingAllocator::Allocations(), b0 = CountingAllocator::AllocatedBytes();
        level.manager->Update();
        allocations += CountingAllocator::Allocations() - a0;
        bytes += CountingAllocator::AllocatedBytes() - b0;
        state.PauseTiming();
        if (!held) level.ReleaseAll();
        level.Walk();
        state.ResumeTiming();
    }
    Report(state, allocations, bytes);
}
BENCHMARK(TargetManagerAllocs)
    ->ArgNames({"characters", "weapons", "held"})
    ->Args({1000, 3, 0})
    ->Args({1000, 20, 0})
    ->Args({10000, 3, 0})
    ->Args({1000, 20, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void DamageTickAllocs(benchmark::State& state) {
    TargetCrowd level(static_cast<int>(state.range(0)), 0);
    for (int i = 0; i < WarmUpFrames; ++i) {
        level.QueueDamage();
        level.roster->OnApplyDamage.Invoke();
    }
    std::uint64_t allocations = 0, bytes = 0, queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::uint64_t q0 = CountingAllocator::Allocations();
        level.QueueDamage();
        queued += CountingAllocator::Allocations() - q0;
        state.ResumeTiming();
        const std::uint64_t a0 = CountingAllocator::Allocations(), b0 = CountingAllocator::AllocatedBytes();
        level.roster->OnApplyDamage.Invoke();
        allocations += CountingAllocator::Allocations() - a0;
        bytes += CountingAllocator::AllocatedBytes() - b0;
    }
    Report(state, allocations, bytes);
    state.counters["queue_allocs_per_frame"] =
        static_cast<double>(queued) / static_cast<double>(state.iterations());
}
BENCHMARK(DamageTickAllocs)
    ->ArgName("characters")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The interface's per-frame refresh. The interface is still being built: this calls the LateUpdate
// of the components that have one today (the controller, the weapon buttons, the rewarded buttons);
// add new per-frame interface components here.
void InterfaceRefreshAllocs(benchmark::State& state) {
    LevelScene scene({});
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    if (!UI::UIController::Instance) {
        state.SkipWithError("the level has no interface controller");
        return;
    }
    scene.Context().RunFrames(WarmUpFrames);
    std::uint64_t allocations = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Context().Step();
        // Found before counting: the search itself builds a list.
        std::vector<UI::WeaponButton*> buttons = scene.Context().world.FindObjectsOfType<UI::WeaponButton>();
        std::vector<UI::RewardedButton*> rewarded =
            scene.Context().world.FindObjectsOfType<UI::RewardedButton>();
        state.ResumeTiming();
        const std::uint64_t a0 = CountingAllocator::Allocations(), b0 = CountingAllocator::AllocatedBytes();
        if (UI::UIController* ui = UI::UIController::Instance.Get()) ui->LateUpdate();
        for (UI::WeaponButton* b : buttons)
            b->LateUpdate();
        for (UI::RewardedButton* b : rewarded)
            b->LateUpdate();
        allocations += CountingAllocator::Allocations() - a0;
        bytes += CountingAllocator::AllocatedBytes() - b0;
        state.counters["buttons"] = static_cast<double>(buttons.size() + rewarded.size());
    }
    Report(state, allocations, bytes);
}
BENCHMARK(InterfaceRefreshAllocs)->Iterations(200)->Unit(benchmark::kMicrosecond);

void LevelFrameAllocs(benchmark::State& state) {
    LevelScene scene({});
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    scene.Context().RunFrames(WarmUpFrames);
    std::uint64_t allocations = 0, bytes = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = CountingAllocator::Allocations(), b0 = CountingAllocator::AllocatedBytes();
        scene.Context().Step();
        allocations += CountingAllocator::Allocations() - a0;
        bytes += CountingAllocator::AllocatedBytes() - b0;
    }
    Report(state, allocations, bytes);
    state.counters["alive"] = scene.Alive();
}
BENCHMARK(LevelFrameAllocs)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
