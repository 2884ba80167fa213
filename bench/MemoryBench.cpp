// Memory of a long headless session: 100 levels played by the autoplay in one run of the game
// (App::RunHeadless), sampling after every level line the process's resident memory (VmRSS) and
// the heap bytes live (the counting allocator's count of bytes allocated and not freed). Level
// scenes are loaded and unloaded one after another, so in a run without leaks the heap after a
// level depends on the level, not on how many came before it.
//
// Counters (KiB): rss_* and heap_* as the mean over levels 11 to 20 and over levels 91 to 100, the
// growth between the two, the largest of each, and peak_rss_kib (VmHWM, the whole process). With
// $BENCH_MEMORY_CSV set, every sample is written there as "level,rss_kib,heap_kib".

#include "support/CountingAllocator.h"
#include "support/HeadlessRun.h"
#include "support/ProcessMemory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Sample {
    double rssKiB;
    double heapKiB;
};

double Mean(const std::vector<Sample>& s, std::size_t from, std::size_t to, double Sample::*field) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i, ++n)
        sum += s[i].*field;
    return n ? sum / static_cast<double>(n) : 0;
}

void AutoplayMemory(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    std::vector<Sample> samples;
    for (auto _ : state) {
        samples.clear();
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / "chestguard-bench" / "memory";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        const HeadlessRunResult r = HeadlessRun::Autoplay(dir.string(), levels, [&](const std::string& line) {
            if (line.rfind("level ", 0) == 0 && line.find("): ") != std::string::npos)
                samples.push_back({static_cast<double>(ProcessMemory::ResidentKiB()),
                                   static_cast<double>(CountingAllocator::LiveBytes()) / 1024.0});
        });
        if (r.status != 0 || samples.empty()) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["frames"] = static_cast<double>(r.frames);
    }
    const std::size_t n = samples.size();
    const std::size_t early = std::min<std::size_t>(10, n / 2);
    const std::size_t late = n >= 10 ? n - 10 : n / 2;
    state.counters["levels"] = static_cast<double>(n);
    state.counters["rss_early_kib"] = Mean(samples, early, early + 10, &Sample::rssKiB);
    state.counters["rss_late_kib"] = Mean(samples, late, n, &Sample::rssKiB);
    state.counters["rss_growth_kib"] = state.counters["rss_late_kib"] - state.counters["rss_early_kib"];
    state.counters["heap_early_kib"] = Mean(samples, early, early + 10, &Sample::heapKiB);
    state.counters["heap_late_kib"] = Mean(samples, late, n, &Sample::heapKiB);
    state.counters["heap_growth_kib"] = state.counters["heap_late_kib"] - state.counters["heap_early_kib"];
    double rssMax = 0, heapMax = 0;
    for (const Sample& s : samples)
        rssMax = std::max(rssMax, s.rssKiB), heapMax = std::max(heapMax, s.heapKiB);
    state.counters["rss_max_kib"] = rssMax;
    state.counters["heap_max_kib"] = heapMax;
    state.counters["peak_rss_kib"] = static_cast<double>(ProcessMemory::PeakResidentKiB());
    if (const char* csv = std::getenv("BENCH_MEMORY_CSV")) {
        std::ofstream out(csv);
        out << "level,rss_kib,heap_kib\n";
        for (std::size_t i = 0; i < n; ++i)
            out << i + 1 << "," << samples[i].rssKiB << "," << samples[i].heapKiB << "\n";
    }
}
BENCHMARK(AutoplayMemory)
    ->ArgName("levels")
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
