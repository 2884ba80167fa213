// Speed of the headless simulation: whole levels played by the autoplay through the headless
// runner's entry point (App::RunHeadless, as `chestguard --headless --autoplay` runs it), frames of
// simulation per second of wall time. Each run starts the game from the start scene (SDK start,
// loading bar, level load) and ends when its levels are played.
//
// - AutoplayLevel: one level, always the same one, from saved progress made once by playing the
//   first levels (copied fresh for every iteration, untimed).
// - AutoplayLevels/10: the first ten levels (tutorial included) from an empty data folder.
//
// Counters per run: frames, levels and wins; frames_per_second over all runs.

#include "support/HeadlessRun.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "chestguard-bench" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir.parent_path(), ec);
    return dir;
}

// Saved progress after the first `levels` levels, made once per process.
const fs::path& Progress(int levels) {
    static const fs::path dir = [levels] {
        fs::path d = Scratch("autoplay-progress");
        HeadlessRun::Autoplay(d.string(), levels);
        std::error_code ec;
        fs::remove(d / "chestguard.log", ec);
        return d;
    }();
    return dir;
}

// The figures of every run of a benchmark, reported per run.
struct RunTotals {
    std::int64_t frames = 0;
    double seconds = 0;
    int wins = 0;
    int levels = 0;

    // Adds one run and times the iteration by it; false (the benchmark skipped with an error) when
    // the run failed.
    bool Add(benchmark::State& state, const HeadlessRunResult& r) {
        if (r.status != 0 || r.frames == 0) {
            state.SkipWithError("the headless run failed");
            return false;
        }
        state.SetIterationTime(r.seconds);
        frames += r.frames;
        seconds += r.seconds;
        wins += r.wins;
        levels += r.levels;
        return true;
    }

    void Report(benchmark::State& state) const {
        const double runs = static_cast<double>(state.iterations());
        state.counters["frames"] = static_cast<double>(frames) / runs;
        state.counters["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
        state.counters["wins"] = wins / runs;
        state.counters["levels"] = levels / runs;
    }
};

void AutoplayLevel(benchmark::State& state) {
    const fs::path& progress = Progress(static_cast<int>(state.range(0)));
    RunTotals totals;
    std::string level;
    for (auto _ : state) {
        const fs::path work = Scratch("autoplay-level");
        fs::copy(progress, work, fs::copy_options::recursive);
        const HeadlessRunResult r = HeadlessRun::Autoplay(work.string(), 1);
        if (!totals.Add(state, r)) return;
        level = r.firstLevel;
    }
    totals.Report(state);
    state.SetLabel(level.substr(0, level.find(':')));
}
// Argument: the levels played beforehand (the level timed is the next one).
BENCHMARK(AutoplayLevel)
    ->ArgName("after")
    ->Arg(9)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void AutoplayLevels(benchmark::State& state) {
    RunTotals totals;
    for (auto _ : state) {
        const fs::path work = Scratch("autoplay-levels");
        const HeadlessRunResult r = HeadlessRun::Autoplay(work.string(), static_cast<int>(state.range(0)));
        if (!totals.Add(state, r)) return;
    }
    totals.Report(state);
}
BENCHMARK(AutoplayLevels)->Arg(10)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
