// Cost of the physics step with a crowd: 100, 1000 and 10000 characters with the physics shape of
// the shipped character templates (a trigger capsule of radius 0.4 and height 1.6 on a kinematic
// rigid body without gravity) in a square 1.2 apart over a ground box, walking 0.05 forward and
// swaying sideways per step (moved untimed, as the navigation crowd moves them between two steps).
// One step of PhysicsWorld::Step at the fixed step of 0.02 s is timed.
// - crowdLayer:0: every collider on the default layer, so the touching characters pair up.
// - crowdLayer:1: the characters on a layer that meets neither itself nor the ground, as the game's
//   "Character" layer is: the broadphase still finds the touching neighbours, and turns them away.

#include "engine/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct PhysicsCrowd {
    static constexpr int CrowdLayer = 12;
    PhysicsCrowd(int count, bool crowdLayer) {
        Engine::ContextSettings cs;
        cs.seed = 1;
        cs.logLevel = Engine::LogLevel::Warning;
        context = std::make_unique<Engine::Context>(cs);
        if (crowdLayer) {
            context->physics.SetLayerCollision(CrowdLayer, CrowdLayer, false);
            context->physics.SetLayerCollision(CrowdLayer, 0, false);
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const float extent = static_cast<float>(side) * 1.2f + 20.0f;
        Engine::GameObject* ground = context->CreateGameObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({extent, 1, extent * 2});
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* go = context->CreateGameObject("Character");
            go->SetTag("Character");
            if (crowdLayer) go->SetLayer(CrowdLayer);
            go->GetTransform().SetPosition({1.2f * static_cast<float>(i % side - side / 2), 0,
                                            1.2f * static_cast<float>(i / side - side / 2)});
            auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
            capsule->SetIsTrigger(true);
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.6f);
            capsule->SetCenter({0, 0.8f, 0});
            auto* body = go->AddComponent<Engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            characters.push_back(go);
        }
        context->Step(); // colliders and bodies join the world
    }
    // Forward by 0.05, and sideways back and forth by up to 0.02 on a phase of its own, as a
    // jostling crowd moves.
    void Walk() {
        ++steps;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            Engine::Transform& t = characters[i]->GetTransform();
            const float side = 0.02f * std::sin(0.7f * static_cast<float>(steps) + static_cast<float>(i));
            t.SetPosition(t.Position() + Engine::Vector3{side, 0, 0.05f});
        }
    }
    int steps = 0;
    std::unique_ptr<Engine::Context> context;
    std::vector<Engine::GameObject*> characters;
};

void PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsCrowd crowd(count, state.range(1) != 0);
    const float step = static_cast<float>(crowd.context->time.FixedDeltaTime());
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Walk();
        state.ResumeTiming();
        crowd.context->physics.Step(step);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PhysicsStep)
    ->ArgNames({"characters", "crowdLayer"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
