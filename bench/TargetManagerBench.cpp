// Cost of target selection and of the damage tick.
//
// - TargetFrame: one frame of the target manager (TargetManager::Update alone) at 100, 1000 and
//   10000 live characters on the ground with 1, 3 and 20 untargeted weapons (modes Closest, Random,
//   MultipleRandom, MultipleClosest in turn, radius 15, three targets), for each way of answering the
//   queries: Auto (what the game runs), SharedTree, Scan, and Literal (a tree rebuilt per weapon).
//   The crowd walks (every position moves a little between frames, so trees are rebuilt) or stands
//   still. Between frames, untimed, every weapon drops its targets and releases them, so each frame
//   serves all of them again. TargetFrameAllHeld: the same with every weapon holding targets.
// - TreeBuild / TreeNearest / ScanNearest: the pieces UseTree's cost model is made of.
// - DamageTick: the roster's damage tick (OnApplyDamage over every character) with two queued
//   requests per character from two attackers, none fatal; queuing is untimed.

#include "engine/Context.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/TargetManager.h"
#include "game/weapons/TargetPointTree.h"
#include "game/weapons/WeaponBehaviour.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using CharactersLogic::CharacterController;
using Engine::Vector3;
using Weapons::TargetingType;
using Selection = Weapons::TargetManager::Selection;

constexpr float Field = 220.0f;

std::shared_ptr<Engine::NavMesh> Ground() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {Field, 1, Field});
        Engine::NavMeshBuildSettings s;
        s.tileSize = 48;
        Engine::NavMeshBuildResult r = Engine::NavMeshBuilder::Build(g, s);
        if (!r) std::fprintf(stderr, "ground mesh: %s\n", r.error.c_str());
        return r.mesh;
    }();
    return mesh;
}

class BenchWeapon : public Weapons::WeaponBehaviour {
public:
    TargetingType mode = TargetingType::Closest;

    void Setup(TargetingType m, float r, int count) {
        mode = m;
        radius = r;
        targetCount = count;
        cooldown = 1000.0f;
    }
    // Lets go of every target (released in the manager), so the next frame serves this weapon again.
    void Drop(Weapons::TargetManager& manager) {
        for (const Target& t : Targets())
            manager.RemoveTarget(t.id);
        SetTarget({});
        Update();
    }

protected:
    void PostStart() override { RegisterWeapon(mode); }
    void OnWeaponReady(CharacterController&) override {}
};

struct Level {
    std::unique_ptr<Engine::Context> context;
    CharactersLogic::CharactersBase* roster = nullptr;
    Weapons::TargetManager* manager = nullptr;
    std::vector<CharacterController*> characters;
    std::vector<BenchWeapon*> weapons;
    std::mt19937 layout{7};

    Level(int count, int weaponCount) {
        Engine::ContextSettings cs;
        cs.seed = 1;
        cs.logLevel = Engine::LogLevel::Warning;
        context = std::make_unique<Engine::Context>(cs);
        context->navigation.SetMesh(Ground());
        roster = context->CreateGameObject("Roster")->AddComponent<CharactersLogic::CharactersBase>();
        manager = context->CreateGameObject("TargetManager")->AddComponent<Weapons::TargetManager>();
        // A square of characters one unit apart, jittered, around the middle of the ground.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = context->CreateGameObject("Character");
            go->SetTag("Character");
            go->GetTransform().SetPosition({static_cast<float>(i % side - side / 2) + jitter(layout), 0,
                                            static_cast<float>(i / side - side / 2) + jitter(layout)});
            auto* c = go->AddComponent<CharacterController>();
            c->Guid = CharactersLogic::Guid::NewGuid(context->random);
            c->lives = 1e9f;
            go->SetName(c->Guid.ToString());
            roster->Characters[c->Guid] = c;
            c->applyDamageListener = roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
            characters.push_back(c);
        }
        const TargetingType modes[] = {TargetingType::Closest, TargetingType::Random,
                                       TargetingType::MultipleRandom, TargetingType::MultipleClosest};
        std::uniform_real_distribution<float> spot(-side * 0.5f, side * 0.5f);
        for (int w = 0; w < weaponCount; ++w) {
            Engine::GameObject* go = context->CreateGameObject("Weapon");
            go->GetTransform().SetPosition({spot(layout), 0, spot(layout)});
            auto* weapon = go->AddComponent<BenchWeapon>();
            weapon->Setup(modes[w % 4], 15.0f, 3);
            weapons.push_back(weapon);
        }
        context->Step(); // every Start: weapons register
        roster->counter = 1 << 30;
        roster->StartMovement();
        ReleaseAll();
    }

    void ReleaseAll() {
        for (BenchWeapon* w : weapons)
            w->Drop(*manager);
    }

    void Walk() {
        for (CharacterController* c : characters) {
            Engine::Transform& t = c->GetTransform();
            t.SetPosition(t.Position() + Vector3{0, 0, 0.01f});
        }
    }
};

void TargetFrame(benchmark::State& state, Selection selection) {
    const int count = static_cast<int>(state.range(0));
    const int weaponCount = static_cast<int>(state.range(1));
    const bool walking = state.range(2) != 0;
    Level level(count, weaponCount);
    level.manager->selection = selection;
    for (auto _ : state) {
        level.manager->Update();
        state.PauseTiming();
        level.ReleaseAll();
        if (walking) level.Walk();
        state.ResumeTiming();
    }
    state.counters["weapons"] = weaponCount;
}

void SelectionArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"characters", "weapons", "walking"});
    for (int walking : {1, 0})
        for (int count : {100, 1000, 10000})
            for (int weapons : {1, 3, 20})
                b->Args({count, weapons, walking});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(TargetFrame, Auto, Selection::Auto)->Apply(SelectionArgs);
BENCHMARK_CAPTURE(TargetFrame, SharedTree, Selection::SharedTree)->Apply(SelectionArgs);
BENCHMARK_CAPTURE(TargetFrame, Scan, Selection::Scan)->Apply(SelectionArgs);
BENCHMARK_CAPTURE(TargetFrame, Literal, Selection::Literal)->Apply(SelectionArgs);

// The steady state of a level: every weapon holds its targets, so the frame hands out nothing.
void TargetFrameAllHeld(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), 20);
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
    Level level(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (CharacterController* c : level.characters) {
            c->Damage("Knife", nullptr, true, 1.0f);
            c->Damage("Cannon", nullptr, false, 1.0f);
        }
        state.ResumeTiming();
        level.roster->OnApplyDamage.Invoke();
    }
}
BENCHMARK(DamageTick)->ArgName("characters")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
