// Checks particle effects in a tiny scene: play and stop with and without children, lifetime expiry,
// emission counts over time with a fixed seed, the stop actions when an effect finishes, and particle
// collisions through an injected collider query.
#include "engine/render/ParticleSystem.h"

#include "Scenario.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// An effect that emits nothing by itself: tests emit explicitly or set rates.
ParticleSystem* Quiet(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    // Ten seconds outlasts the steps taken in the tests that keep this value, so particles vanish
    // there only through a clear, a hit or a deactivation.
    ps->startLifetime = 10.0f;
    return ps;
}

TEST(ParticleSystem, PlayAndStopReachChildrenOnlyWhenAsked) {
    Testing::Scenario s;
    auto* root = s.Create("fx");
    auto* child = s.Create("sparks", &root->GetTransform());
    auto* parentFx = Quiet(root);
    auto* childFx = Quiet(child);

    parentFx->Play(false);
    EXPECT_TRUE(parentFx->IsPlaying());
    EXPECT_FALSE(childFx->IsPlaying());
    // Without an argument Play includes the children, so the child starts although its parent was
    // already playing.
    parentFx->Play();
    EXPECT_TRUE(childFx->IsEmitting());

    // The child needs living particles before the stop, because they are what keeps it playing
    // after its emission ends.
    childFx->Emit(3);
    parentFx->Stop(false);
    EXPECT_FALSE(parentFx->IsEmitting());
    EXPECT_TRUE(childFx->IsEmitting());

    parentFx->Stop(true);
    EXPECT_FALSE(childFx->IsEmitting());
    EXPECT_TRUE(childFx->IsPlaying()) << "still playing while its particles live";
    // Clearing removes the particles that held the child in the playing state, so it counts as
    // stopped at once, without a step in between.
    parentFx->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(childFx->ParticleCount(), 0);
    EXPECT_TRUE(childFx->IsStopped());

    // Pause holds the particles; Play resumes.
    parentFx->Play();
    parentFx->Emit(2);
    parentFx->Pause();
    // The position is copied, since the particle itself is moved by later steps and a reference
    // would compare equal to itself.
    const Vector3 at = parentFx->Particles()[0].position;
    s.Step(5);
    EXPECT_TRUE(parentFx->IsPaused());
    EXPECT_EQ(parentFx->Particles()[0].position, at);
    parentFx->Play();
    s.Step();
    EXPECT_NE(parentFx->Particles()[0].position, at);
}

TEST(ParticleSystem, InactiveEffectsIgnorePlayAndDeactivationClears) {
    Testing::Scenario s;
    auto* go = s.Create("flesh");
    auto* fx = Quiet(go);
    go->SetActive(false);
    fx->Play();
    EXPECT_FALSE(fx->IsPlaying());

    // Quiet switched this off, so it is set again before the activation that should trigger it.
    fx->playOnAwake = true;
    go->SetActive(true);
    EXPECT_FALSE(fx->IsPlaying()) << "play on awake waits for the frame's particle step";
    s.Step();
    EXPECT_TRUE(fx->IsPlaying()) << "play on awake plays on each activation";
    fx->Emit(4);
    // Deactivation clears and stops immediately; no step runs before the two checks.
    go->SetActive(false);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_TRUE(fx->IsStopped());
}

TEST(ParticleSystem, ParticlesDieWhenTheirLifetimeRunsOut) {
    Testing::Scenario s;
    auto* fx = Quiet(s.Create("puff"));
    fx->startLifetime = 0.5f;
    fx->startSpeed = 6.0f;
    // A point shape adds no random offset, so the z position is speed times time alone: 6 * 20 /
    // 60 = 2.
    fx->shapeType = ParticleShapeType::Point;
    fx->Emit(1);
    s.Step(20); // a third of a second
    ASSERT_EQ(fx->ParticleCount(), 1);
    EXPECT_NEAR(fx->Particles()[0].position.z, 6.0f * 20 / 60, 1e-3f) << "moves along +Z at its start speed";
    EXPECT_NEAR(fx->Particles()[0].remainingLifetime, 0.5f - 20.0f / 60, 1e-4f);
    // The lifetime of 0.5 s is 30 frames and 20 have passed, so about 10 remain; the limit of 11
    // leaves one spare for float rounding.
    EXPECT_TRUE(s.UpdateUntil(11, [&] { return fx->ParticleCount() == 0; }));
}

TEST(ParticleSystem, EmissionCountsOverTimeAreExactAndSeeded) {
    auto run = [](std::vector<Vector3>* positions) {
        Testing::Scenario s(777);
        auto* fx = s.Create("smoke")->AddComponent<ParticleSystem>();
        fx->rateOverTime = 10.0f;
        // The lifetime exceeds the 1.5 s of the run, so nothing expires and the particle count
        // equals the total emitted so far.
        fx->startLifetime = 100.0f;
        fx->duration = 1.0f;
        fx->bursts.push_back({0.21f, 5, 2, 0.5f}); // at 0.21 s and 0.71 s of every pass
        std::vector<int> counts;
        for (int frames : {15, 15, 30, 30}) {
            s.Step(frames);
            counts.push_back(fx->ParticleCount());
        }
        for (const Particle& p : fx->Particles())
            positions->push_back(p.position);
        return counts;
    };
    std::vector<Vector3> first, second;
    // 0.25 s: 2 from the rate (2.5 rounded down) + the first burst; 0.5 s: 5 + 5; 1 s: 10 + 10;
    // 1.5 s: 15 + 15 (the second pass's first burst).
    EXPECT_EQ(run(&first), (std::vector<int>{7, 10, 20, 30}));
    // The first run filled its positions inside the check above, so this call must come after it.
    // The vectors are compared exactly, without a tolerance.
    run(&second);
    EXPECT_EQ(first, second) << "the same seed gives the same shape positions";
}

TEST(ParticleSystem, EmissionStopsAtTheEndOfAPassThatDoesNotLoopAndMaxParticlesCaps) {
    Testing::Scenario s;
    auto* fx = s.Create("shot")->AddComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.5f;
    fx->rateOverTime = 60.0f;
    fx->startLifetime = 100.0f;
    fx->maxParticles = 20;
    // At 60 per second the half-second pass would emit 30 particles, so the cap is what holds the
    // count at 20. Their long lifetime keeps the effect playing after emission has ended.
    s.Step(60);
    EXPECT_EQ(fx->ParticleCount(), 20);
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());
}

TEST(ParticleSystem, StopActionsRunWhenTheLastParticleIsGone) {
    for (ParticleStopAction action :
         {ParticleStopAction::Destroy, ParticleStopAction::Disable, ParticleStopAction::Callback}) {
        Testing::Scenario s;
        auto* go = s.Create("explosion");
        auto* fx = go->AddComponent<ParticleSystem>();
        fx->looping = false;
        fx->duration = 0.2f;
        fx->rateOverTime = 0.0f;
        fx->bursts.push_back({0.0f, 4});
        fx->startLifetime = 0.3f;
        fx->stopAction = action;
        int callbacks = 0;
        fx->stopped.AddListener([&] { ++callbacks; });
        // The Destroy case frees the object, which leaves go and fx dangling. The handle can still
        // be tested then, so that branch must read nothing else.
        Handle<GameObject> handle(go);

        // Ten frames are about 0.17 s, inside both the 0.2 s pass and the 0.3 s lifetime, so all
        // four burst particles are still alive.
        s.Step(10);
        EXPECT_EQ(fx->ParticleCount(), 4);
        EXPECT_TRUE(fx->IsPlaying());
        s.Step(30); // past 0.5 s: the pass and every particle are done
        switch (action) {
        case ParticleStopAction::Destroy:
            EXPECT_FALSE(handle) << "destroyed and freed";
            break;
        case ParticleStopAction::Disable:
            EXPECT_FALSE(go->ActiveSelf());
            break;
        default:
            // The steps continue well after the effect has finished, so a count of exactly one
            // also shows that the finish is not reported again on later frames.
            EXPECT_EQ(callbacks, 1);
            EXPECT_TRUE(fx->IsStopped());
            break;
        }
    }
}

TEST(ParticleSystem, ClearingAPlayingEffectFinishesItAtTheNextStep) {
    Testing::Scenario s;
    auto* go = s.Create("fire");
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->stopAction = ParticleStopAction::Destroy;
    Handle<GameObject> handle(go);
    s.Step(3);
    // The effect reads as stopped right away, but its stop action waits for the next step. That is
    // why the handle is checked only after s.Step().
    fx->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->IsStopped());
    s.Step();
    EXPECT_FALSE(handle);
}

// Counts the hits its object's effect reports.
class HitRecorder final : public Component {
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.Name()); }
};

// A wall across z = wallZ: the query reports segments that cross it.
struct Wall {
    GameObject* object;
    float wallZ;
    int queries = 0;
    LayerMask lastMask;
    ParticleHit operator()(Vector3 from, Vector3 to, LayerMask mask) {
        ++queries;
        lastMask = mask;
        // The test is strict on one side only, so a particle landing exactly on the wall is hit
        // once: 0.9 to 1.0 counts, and the next segment from 1.0 to 1.1 does not. Movement back
        // towards smaller z never hits. The normal points at the incoming particle.
        if (from.z < wallZ && to.z >= wallZ) return {object, {to.x, to.y, wallZ}, {0, 0, -1}};
        return {};
    }
};

TEST(ParticleSystem, CollisionsCallOnParticleCollisionOncePerHit) {
    Testing::Scenario s;
    auto* wallObject = s.Create("Character");
    // The wall is held by a shared pointer so that the query and the test see the same counters; a
    // Wall copied into the callback would count on its own.
    auto wall = std::make_shared<Wall>(Wall{wallObject, 1.0f, 0, {}});
    s.Ctx().particles.SetCollisionQuery(
        [wall](Vector3 a, Vector3 b, LayerMask m) { return (*wall)(a, b, m); });

    auto* shot = s.Create("CannonShot");
    shot->GetTransform().SetPosition({5, 0, 0});
    auto* fx = Quiet(shot);
    fx->shapeType = ParticleShapeType::Point;
    fx->startSpeed = 6.0f;
    fx->simulationSpace = ParticleSimulationSpace::World;
    auto* recorder = shot->AddComponent<HitRecorder>();

    fx->Emit(2);
    // Thirty frames at 6 units per second carry the particles 3 units, well beyond the wall at z =
    // 1, so zero queries cannot mean that they fell short.
    s.Step(30);
    EXPECT_EQ(wall->queries, 0) << "collision is off";
    EXPECT_TRUE(recorder->hits.empty());

    // The two particles from the first part are already past the wall; removing them leaves only
    // the next three in the counts below.
    fx->Clear();
    fx->collisionEnabled = true;
    fx->collidesWith = LayerMask{1u << 8};
    fx->Emit(3);
    s.Step(30); // one second at 6 units per second: each particle crosses z = 1 once
    EXPECT_EQ(recorder->hits, (std::vector<std::string>{"Character", "Character", "Character"}));
    EXPECT_EQ(fx->ParticleCount(), 0) << "a hit takes the whole lifetime";
    // The effect's collidesWith mask must reach the query unchanged, since the query is what
    // decides which objects a segment can meet.
    EXPECT_EQ(wall->lastMask, LayerMask{1u << 8});

    // Losing only a little lifetime per hit, a particle bounces back off the wall and lives on.
    fx->collisionLifetimeLoss = 0.01f;
    fx->collisionBounce = 1.0f;
    fx->Emit(1);
    s.Step(30);
    // Three earlier hits plus one: the returning particle moves away from the wall and is not
    // reported a second time. Had it flown on, it would be near z = 3 instead of below 1.
    EXPECT_EQ(recorder->hits.size(), 4u);
    ASSERT_EQ(fx->ParticleCount(), 1);
    EXPECT_LT(fx->Particles()[0].velocity.z, 0.0f);
    EXPECT_LT(fx->Particles()[0].position.z, 1.0f);
}

// A receiver that stops its effect at the first hit, as the cannon shot does.
class StopOnHit final : public Component {
public:
    int hits = 0;
    void OnParticleCollision(GameObject&) override {
        ++hits;
        // Deactivating the object clears the effect's particles while its hits are still being
        // delivered, so the delivery loop has to cope with the effect changing under it.
        GetGameObject().SetActive(false);
    }
};

TEST(ParticleSystem, DeliveryStopsWhenAReceiverDeactivatesTheEffect) {
    Testing::Scenario s;
    auto* target = s.Create("Character");
    s.Ctx().particles.SetCollisionQuery([target](Vector3, Vector3, LayerMask) {
        // Each segment reports a hit whatever its position, so all five particles collide as soon
        // as they are stepped. One recorded hit then means the other four were dropped after the
        // first receiver call.
        return ParticleHit{target, {}, {}};
    });
    auto* shot = s.Create("shot");
    auto* fx = Quiet(shot);
    fx->collisionEnabled = true;
    auto* receiver = shot->AddComponent<StopOnHit>();
    fx->Emit(5);
    s.Step(3);
    EXPECT_EQ(receiver->hits, 1);
}

} // namespace
