// The navigation crowd's cost against how well it walks, for each set of crowd knobs: a dense block
// of agents (radius 0.5, 1.2 apart) walks down a path 16 wide toward its far end, as a level's crowd
// walks its path to the chest. Each case runs 240 frames at 60 frames per second after a 30-frame
// warm-up. Besides the time per frame it reports, from the last frame:
// - speed: how far the crowd's mean position moved along the path per second (the agents' top
//   speed is 3.5; a crowd jammed in the path shows a low figure);
// - overlapping: the share of agents with another agent's centre closer than one radius (their
//   bodies overlap by half or more, which reads as two characters in one).
// The configurations: "authored" is the settings the crowd had before tuning; "game" is what the
// game runs (NavigationSettings' defaults); the others are the steps between them.

#include "engine/Context.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationWorld.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Engine::AvoidanceQuality;
using Engine::NavigationSettings;
using Engine::Vector3;

constexpr float PathWidth = 16.0f;
constexpr float PathLength = 1200.0f;
constexpr float Spacing = 1.2f;
constexpr float Radius = 0.5f;
constexpr int WarmUpFrames = 30;
constexpr int MeasuredFrames = 240;

std::shared_ptr<Engine::NavMesh> Path() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {PathWidth, 1, PathLength});
        // One tile, as a level's mesh is: the path is a handful of polygons, so straightening a path
        // costs what it costs in a level.
        Engine::NavMeshBuildSettings s;
        Engine::NavMeshBuildResult r = Engine::NavMeshBuilder::Build(g, s);
        if (!r) std::fprintf(stderr, "path mesh: %s\n", r.error.c_str());
        return r.mesh;
    }();
    return mesh;
}

NavigationSettings Configuration(int index) {
    NavigationSettings s;
    switch (index) {
    case 0: // authored: medium avoidance, wide neighbour range, every path optimisation
        s.avoidance = AvoidanceQuality::Medium;
        s.neighbourRangeScale = 8.0f;
        s.optimizeVisibility = true;
        s.optimizeTopology = true;
        break;
    case 1: // low avoidance
        s.avoidance = AvoidanceQuality::Low;
        s.neighbourRangeScale = 8.0f;
        s.optimizeVisibility = true;
        s.optimizeTopology = true;
        break;
    case 2: // low avoidance, neighbours within 2.5 diameters
        s.avoidance = AvoidanceQuality::Low;
        s.neighbourRangeScale = 5.0f;
        s.optimizeVisibility = true;
        s.optimizeTopology = true;
        break;
    case 3: // ... and no line-of-sight straightening per step
        s.avoidance = AvoidanceQuality::Low;
        s.neighbourRangeScale = 5.0f;
        s.optimizeVisibility = false;
        s.optimizeTopology = true;
        break;
    case 4: // no avoidance sampling at all: separation only
        s.avoidance = AvoidanceQuality::None;
        s.neighbourRangeScale = 5.0f;
        s.optimizeVisibility = false;
        s.optimizeTopology = true;
        break;
    default: // the game's settings
        break;
    }
    return s;
}

const char* ConfigurationName(int index) {
    static const char* names[] = {"authored", "low", "low_near", "low_near_novis", "none_near", "game"};
    return names[index];
}

struct Crowd {
    Crowd(int count, NavigationSettings settings) {
        Engine::ContextSettings cs;
        cs.seed = 1;
        cs.logLevel = Engine::LogLevel::Warning;
        context = std::make_unique<Engine::Context>(cs);
        settings.agentCapacity = count;
        context->navigation.SetSettings(settings);
        context->navigation.SetMesh(Path());
        const int perRow = static_cast<int>((PathWidth - 2) / Spacing);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = context->CreateGameObject("Character");
            const float x = -PathWidth * 0.5f + 1.5f + Spacing * static_cast<float>(i % perRow);
            const float z = -PathLength * 0.5f + 2 + Spacing * static_cast<float>(i / perRow);
            go->GetTransform().SetPosition({x, 0, z});
            auto* agent = go->AddComponent<Engine::NavMeshAgent>();
            agent->radius = Radius;
            agents.push_back(agent);
        }
    }
    void Walk() {
        for (Engine::NavMeshAgent* a : agents)
            a->SetDestination({0, 0, PathLength * 0.5f - 2});
    }
    float MeanZ() const {
        double sum = 0;
        for (const Engine::NavMeshAgent* a : agents)
            sum += a->GetTransform().Position().z;
        return static_cast<float>(sum / static_cast<double>(agents.size()));
    }
    // Share of agents with another centre closer than one radius (a grid of one-radius cells).
    double OverlappingShare() const {
        std::unordered_map<long long, std::vector<Vector3>> cells;
        auto key = [](int cx, int cz) { return (static_cast<long long>(cx) << 32) ^ (cz & 0xffffffffLL); };
        auto cellOf = [](float v) { return static_cast<int>(std::floor(v / Radius)); };
        for (const Engine::NavMeshAgent* a : agents) {
            const Vector3 p = a->GetTransform().Position();
            cells[key(cellOf(p.x), cellOf(p.z))].push_back(p);
        }
        int overlapping = 0;
        for (const Engine::NavMeshAgent* a : agents) {
            const Vector3 p = a->GetTransform().Position();
            bool found = false;
            for (int dx = -1; dx <= 1 && !found; ++dx)
                for (int dz = -1; dz <= 1 && !found; ++dz) {
                    auto it = cells.find(key(cellOf(p.x) + dx, cellOf(p.z) + dz));
                    if (it == cells.end()) continue;
                    for (const Vector3& q : it->second) {
                        const float ddx = q.x - p.x, ddz = q.z - p.z;
                        const float d2 = ddx * ddx + ddz * ddz;
                        if (d2 > 0 && d2 < Radius * Radius) {
                            found = true;
                            break;
                        }
                    }
                }
            if (found) ++overlapping;
        }
        return static_cast<double>(overlapping) / static_cast<double>(agents.size());
    }
    std::unique_ptr<Engine::Context> context;
    std::vector<Engine::NavMeshAgent*> agents;
};

void CrowdTuning(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int configuration = static_cast<int>(state.range(1));
    Crowd crowd(count, Configuration(configuration));
    crowd.Walk();
    crowd.context->RunFrames(WarmUpFrames);
    const float startZ = crowd.MeanZ();
    for (auto _ : state)
        crowd.context->Step();
    const float seconds = static_cast<float>(state.iterations()) / 60.0f;
    state.counters["speed"] = (crowd.MeanZ() - startZ) / seconds;
    state.counters["overlapping"] = crowd.OverlappingShare();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(ConfigurationName(configuration));
}

void TuningArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"agents", "config"});
    for (int count : {100, 1000, 10000})
        for (int configuration = 0; configuration <= 5; ++configuration)
            b->Args({count, configuration});
    b->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);
}
BENCHMARK(CrowdTuning)->Apply(TuningArgs);

} // namespace

BENCHMARK_MAIN();
