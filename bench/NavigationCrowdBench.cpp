// Cost of the navigation crowd: one frame of crowd movement (avoidance, path following, transform
// write-back) at 100, 1000 and 10000 walking agents on a wide corridor, and the one-off cost of
// sending a whole crowd to a destination. Each case runs a fixed 240 frames (4 s of walking at 60
// frames per second) after a 30-frame warm-up, so every size is measured mid-walk, before anyone
// arrives.

#include "engine/Context.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationWorld.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Engine::AvoidanceQuality;
using Engine::Vector3;

constexpr float CorridorWidth = 120.0f;
constexpr float CorridorLength = 400.0f;
constexpr float Spacing = 1.2f; // agents of radius 0.5 start 0.2 apart
constexpr Vector3 Target{0, 0, CorridorLength * 0.5f - 5};

std::shared_ptr<Engine::NavMesh> Corridor() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {CorridorWidth, 1, CorridorLength});
        Engine::NavMeshBuildSettings s;
        s.tileSize = 48;
        Engine::NavMeshBuildResult r = Engine::NavMeshBuilder::Build(g, s);
        if (!r) std::fprintf(stderr, "corridor mesh: %s\n", r.error.c_str());
        return r.mesh;
    }();
    return mesh;
}

struct Crowd {
    Crowd(int count, AvoidanceQuality quality, bool lean = false) {
        Engine::ContextSettings cs;
        cs.seed = 1;
        cs.logLevel = Engine::LogLevel::Warning;
        context = std::make_unique<Engine::Context>(cs);
        Engine::NavigationSettings ns;
        ns.agentCapacity = count;
        ns.avoidance = quality;
        if (lean) {
            // The cheaper knobs for a dense crowd: a closer neighbour search (the grid query is the
            // largest cost after avoidance sampling) and no per-step line-of-sight straightening.
            ns.neighbourRangeScale = 4.0f;
            ns.optimizeVisibility = false;
        }
        context->navigation.SetSettings(ns);
        context->navigation.SetMesh(Corridor());
        const int perRow = static_cast<int>((CorridorWidth - 4) / Spacing);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = context->CreateGameObject("Character");
            const float x = -CorridorWidth * 0.5f + 2 + Spacing * static_cast<float>(i % perRow);
            const float z = -CorridorLength * 0.5f + 3 + Spacing * static_cast<float>(i / perRow);
            go->GetTransform().SetPosition({x, 0, z});
            agents.push_back(go->AddComponent<Engine::NavMeshAgent>());
        }
    }
    void Walk() {
        for (Engine::NavMeshAgent* a : agents)
            a->SetDestination(Target);
    }
    std::unique_ptr<Engine::Context> context;
    std::vector<Engine::NavMeshAgent*> agents;
};

void CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count, static_cast<AvoidanceQuality>(state.range(1)), state.range(2) != 0);
    crowd.Walk();
    crowd.context->RunFrames(30);
    for (auto _ : state)
        crowd.context->Step();
    state.counters["agents"] = static_cast<double>(crowd.context->navigation.AgentCount());
    state.SetItemsProcessed(state.iterations() * count);
}
// avoidance: AvoidanceQuality (0 none, 1 low, 2 medium, 3 good, 4 high); lean: the cheaper knobs.
BENCHMARK(CrowdFrame)
    ->ArgNames({"agents", "avoidance", "lean"})
    ->Args({100, 2, 0})
    ->Args({1000, 2, 0})
    ->Args({10000, 2, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({10000, 4, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

void CrowdStartWalking(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Crowd crowd(count, AvoidanceQuality::Medium);
        state.ResumeTiming();
        crowd.Walk();
        state.PauseTiming();
        crowd.context.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CrowdStartWalking)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
