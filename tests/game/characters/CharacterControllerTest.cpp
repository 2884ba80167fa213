// Checks the character's damage queue (processed only in the roster's tick, one hit per tick per
// attacker when asked, a fatal request ending the tick), the death in real time, and the walk on a
// navigation mesh to the totem.
#include "CrowdFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/characters/AgentIDProvider.h"
#include "game/characters/IDGenerator.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

namespace {

using namespace CrowdTest;

// Fires the roster's damage tick once, as its countdown would.
void Tick(Crowd& c) {
    c.roster->OnApplyDamage.Invoke();
}

TEST(CharacterController, DamageWaitsForTheTick) {
    Crowd c(1);
    CharacterController* x = c.characters[0];
    x->Damage("Cannon", Classic("Cannon"), false, 0.25f);
    EXPECT_FLOAT_EQ(x->lives, 1.0f);
    EXPECT_TRUE(x->FirstHitPending());
    c.roster->StartMovement();
    c.s.Step();
    EXPECT_FLOAT_EQ(x->lives, 0.75f);
    EXPECT_FALSE(x->FirstHitPending());
    EXPECT_EQ(x->QueuedRequests(), 0u);
    EXPECT_TRUE(x->active);
}

TEST(CharacterController, OneHitPerTickDropsLaterRequestsOfTheSameCaller) {
    struct Case {
        const char* first;
        const char* second;
        bool oneHitPerTick;
        float livesAfter;
    };
    for (Case k : {Case{"Knife", "Knife", true, 2.0f}, Case{"Minigun", "Minigun", false, 1.0f},
                   Case{"Knife", "Sword", true, 1.0f}}) {
        SCOPED_TRACE(std::string(k.first) + "/" + k.second);
        Crowd c(1);
        CharacterController* x = c.characters[0];
        x->SetupLives(2);
        x->Damage(k.first, Classic(k.first), k.oneHitPerTick, 1.0f);
        x->Damage(k.second, Classic(k.second), k.oneHitPerTick, 1.0f);
        Tick(c);
        EXPECT_FLOAT_EQ(x->lives, k.livesAfter);
        // A dropped request is not delayed to the next tick.
        Tick(c);
        EXPECT_FLOAT_EQ(x->lives, k.livesAfter);
    }
}

TEST(CharacterController, SetupLivesTwoDiesInTheThirdTick) {
    Crowd c(1);
    CharacterController* x = c.characters[0];
    x->SetupLives(2);
    EXPECT_FLOAT_EQ(x->lives, 3.0f);
    int deaths = 0;
    for (int tick = 1; tick <= 3; ++tick) {
        x->Damage(
            "Knife",
            [&](CharacterController& d) {
                ++deaths;
                d.ClassicDeath("Knife");
            },
            true, 1.0f);
        Tick(c);
        EXPECT_EQ(x->active, tick < 3) << tick;
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(c.roster->counter, 0);
    EXPECT_FALSE(x->GetGameObject().ActiveSelf());
    EXPECT_TRUE(x->Colliders().empty());
    c.s.Step();
    EXPECT_EQ(x->GetGameObject().GetComponent<Engine::CapsuleCollider>(), nullptr);
    // The dead character has left the tick and takes no more requests.
    EXPECT_EQ(c.roster->OnApplyDamage.Count(), 0u);
    x->Damage("Knife", Classic("Knife"), true, 1.0f);
    EXPECT_EQ(x->QueuedRequests(), 0u);
}

TEST(CharacterController, AFatalRequestEndsTheTick) {
    Crowd c(1);
    CharacterController* x = c.characters[0];
    int deaths = 0;
    x->Damage(
        "Cannon",
        [&](CharacterController& d) {
            ++deaths;
            d.ClassicDeath("Cannon");
        },
        false, 1.0f);
    x->Damage(
        "Sword", [&](CharacterController&) { ++deaths; }, false, 1.0f);
    x->Damage(
        "Rocket", [&](CharacterController&) { ++deaths; }, false, 1.0f);
    EXPECT_TRUE(x->IsFatalDamage(x->lives));
    EXPECT_FALSE(x->IsFatalDamage(x->lives - 0.5f));
    Tick(c);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(x->lives, 0.0f);
    EXPECT_EQ(x->QueuedRequests(), 0u);
    EXPECT_EQ(c.roster->counter, 0);
}

TEST(CharacterController, DieRunsInRealTimeWhileTheGameIsPaused) {
    Crowd c(1);
    CharacterController* x = c.characters[0];
    float firedAt = -1;
    x->onDie.AddListener([&] { firedAt = c.s.Ctx().time.UnscaledTime(); });
    c.s.Ctx().time.SetTimeScale(0);
    const float start = c.s.Ctx().time.UnscaledTime();
    x->Die("Tesla", 3.0f);
    EXPECT_FALSE(x->active);
    EXPECT_EQ(c.roster->OnApplyDamage.Count(), 0u);
    ASSERT_TRUE(c.s.UpdateUntil(400, [&] { return !x->GetGameObject().ActiveSelf(); }));
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(firedAt - start, 2.7f, frame + 1e-4f);
    EXPECT_NEAR(c.s.Ctx().time.UnscaledTime() - start, 3.0f, frame + 1e-4f);
}

TEST(CharacterController, AgentIdsAreAppendedToTheNameAndWrapAfter255) {
    Testing::GameScenario s;
    CharactersLogic::IDGenerator::ResetForTests();
    auto* first = s.Create("Agent")->AddComponent<CharactersLogic::AgentIDProvider>();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->GetGameObject().Name(), "Agent 1");
    for (int i = 2; i <= 255; ++i)
        CharactersLogic::IDGenerator::GenerateNext();
    EXPECT_EQ(CharactersLogic::IDGenerator::GenerateNext(), 0);
}

// A flat field with the crowd at one end and the totem 30 units away.
TEST(CharacterController, WalksToTheTotemOnTheNavMeshAndCostsALife) {
    Engine::NavMeshGeometry field;
    field.AddBox({0, -0.5f, 0}, {80, 1, 80});
    Engine::NavMeshBuildResult mesh = Engine::NavMeshBuilder::Build(field, {});
    ASSERT_TRUE(mesh) << mesh.error;

    // One character of the crowd stays out of reach, so the level is not won before the walker
    // arrives (a won level costs no more lives).
    Crowd c(1, {0, 0, 20});
    c.s.Ctx().navigation.SetMesh(mesh.mesh);
    Engine::GameObject* go = c.s.Create("Walker");
    go->GetTransform().SetPosition({0, 0, -10});
    auto* agent = go->AddComponent<Engine::NavMeshAgent>();
    agent->speed = 10.0f;
    auto* x = go->AddComponent<CharacterController>();
    c.s.Step();
    EXPECT_EQ(x->agent.Get(), agent);
    EXPECT_FALSE(x->running);
    EXPECT_TRUE(x->IsOnGround());

    c.roster->OnStart.Invoke();
    c.roster->StartMovement();
    EXPECT_TRUE(x->running);
    ASSERT_TRUE(c.s.UpdateUntil(600, [&] { return !go->ActiveSelf(); }));
    EXPECT_EQ(c.roster->Lives(), 2);
    EXPECT_FALSE(x->active);
    EXPECT_FALSE(x->Enabled());
    // It stopped inside the totem radius, having walked from 30 units away.
    EXPECT_LE(Engine::Vector3::Distance(go->GetTransform().Position(), c.target->Position()),
              x->totemRadius + 0.5f);
}

} // namespace

// The fatal request's caller, lower-cased, picks the death sound from the stands' weapon table; a
// caller that is no weapon only loses the sound, with a warning.
TEST(CharacterController, DeathSoundIsLookedUpByTheLowerCasedCaller) {
    struct Case {
        const char* caller;
        bool warned;
    };
    for (Case k : {Case{"Knife", false}, Case{"Crystal", true}}) {
        SCOPED_TRACE(k.caller);
        Crowd c(1);
        auto* stands = c.s.Create("Stands")->AddComponent<Weapons::WeaponsControl::WeaponController>();
        stands->PrefixToNameDictionary["knife"] = "Knife";
        c.roster->StartMovement();
        c.characters[0]->Damage(k.caller, Classic(k.caller), true, 5.0f);
        Tick(c);
        EXPECT_FALSE(c.characters[0]->active);
        EXPECT_EQ(c.s.Ctx().log.Contains(std::string("No death sound for ") + k.caller), k.warned);
    }
}
