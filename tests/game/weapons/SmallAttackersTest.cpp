// Checks the three small attackers against characters that touch their trigger colliders: the fire
// zone hurts once per entry, 0.25 s after it, and burns its victims; a crystal spike hits once per
// tick and knocks its victims away as ghosts; the flower's bite lands 0.05 s after the touch, every
// bite counting, and kills the plain way.
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AbstractMaterialSync.h"
#include "game/characters/ParticleSync.h"
#include "game/weapons/CrystalShard.h"
#include "game/weapons/FireWeapon.h"
#include "game/weapons/FlowerBite.h"
#include "platform/haptics/Haptics.h"
#include "tests/game/characters/CrowdFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace CrowdTest;
using Engine::GameObject;
using Engine::Vector3;

constexpr int Second = 60; // frames of 1/60 s
constexpr int GhostLayer = 10;
// The bystanders stand at the origin; the attacks happen well away from them.
constexpr Vector3 Field{-50, 0, -50};

// Bystanders keep the level running; the attacked characters stand (or are moved) on open ground
// with the parts the deaths act on: an agent, a kinematic body, looks and named effects.
class Attackers : public ::testing::Test {
public:
    Crowd crowd{5};
    Platform::Haptics haptics;

    Attackers() {
        crowd.s.Ctx().services.Provide(&haptics);
        crowd.s.Ctx().layers.Define(GhostLayer, "Ghost");
        crowd.roster->StartMovement();
    }
    ~Attackers() override { crowd.s.Ctx().services.Withdraw<Platform::Haptics>(); }

    Testing::GameScenario& S() { return crowd.s; }
    float Now() { return S().Ctx().time.UnscaledTime(); }

    // At `position` relative to Field.
    CharacterController* Character(Vector3 position, int groupLives) {
        GameObject* go = S().Create("Character");
        go->SetActive(false);
        go->SetTag("Character");
        go->GetTransform().SetPosition(Field + position);
        go->AddComponent<Engine::CapsuleCollider>();
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Engine::NavMeshAgent>();
        auto* top = S().Create("Top", &go->GetTransform())->AddComponent<Engine::MeshRenderer>();
        top->SetSharedMaterials({std::make_shared<Engine::Material>("Skin")});
        go->AddComponent<CharactersLogic::AbstractMaterialSync>()->topMesh = top;
        auto* sync = go->AddComponent<CharactersLogic::ParticleSync>();
        for (const char* name : {"FireSmash", "Flesh"}) {
            GameObject* fx = S().Create(name, &go->GetTransform());
            auto* effect = fx->AddComponent<Engine::ParticleSystem>();
            effect->playOnAwake = false;
            fx->SetActive(false);
            sync->particles.push_back({name, effect});
        }
        auto* c = go->AddComponent<CharacterController>();
        c->Guid = CharactersLogic::Guid::NewGuid(S().Ctx().random);
        go->SetName(c->Guid.ToString());
        crowd.roster->Characters[c->Guid] = c;
        c->applyDamageListener = crowd.roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
        go->SetActive(true);
        c->SetupLives(groupLives);
        return c;
    }

    // A trigger sphere of radius 1 carrying the attacker (positions are relative to Field).
    template <typename T> T* Zone(Vector3 position) {
        GameObject* go = S().Create("Zone");
        go->GetTransform().SetPosition(Field + position);
        go->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        return go->AddComponent<T>();
    }
};

TEST_F(Attackers, TheFireZoneHurtsOncePerEntryAQuarterSecondAfterIt) {
    auto* fire = Zone<Weapons::FireWeapon>({0, 0, 0});
    fire->SetDamage(1.0f);
    CharacterController* c = Character({10, 0, 0}, 9); // 10 lives
    S().Step();
    auto moveTo = [&](float x) { c->GetTransform().SetPosition(Field + Vector3(x, 0, 0)); };

    moveTo(0);
    ASSERT_TRUE(S().UpdateUntil(5, [&] { return !fire->Waiting().empty(); }));
    const float entered = Now();
    ASSERT_TRUE(S().UpdateUntil(Second, [&] { return c->lives < 10.0f; }));
    // The delay, then the roster's next tick (at most three frames later).
    // (The entry happened during the frame before `entered`, so a frame either way.)
    EXPECT_GE(Now() - entered, 0.25f - 1.5f / Second);
    EXPECT_LE(Now() - entered, 0.25f + 4.0f / Second);
    EXPECT_TRUE(fire->Waiting().empty());
    S().Step(2 * Second); // standing in the fire does not hurt again
    EXPECT_FLOAT_EQ(c->lives, 9.0f);

    // Out and back in: a new entry, a new burn.
    moveTo(10);
    S().Step(5);
    moveTo(0);
    S().Step(Second);
    EXPECT_FLOAT_EQ(c->lives, 8.0f);

    // Out and in again while the burn waits: still one burn.
    moveTo(10);
    S().Step(5);
    moveTo(0);
    S().Step(3);
    moveTo(10);
    S().Step(3);
    moveTo(0);
    S().Step(Second);
    EXPECT_FLOAT_EQ(c->lives, 7.0f);
}

TEST_F(Attackers, TheFireBurnsItsVictimsEvenWhenTheZoneIsGone) {
    auto* fire = Zone<Weapons::FireWeapon>({0, 0, 0});
    fire->SetDamage(5.0f);
    CharacterController* c = Character({0, 0, 0}, 0);
    Engine::ParticleSystem* smash =
        c->GetGameObject().GetComponent<CharactersLogic::ParticleSync>()->GetParticle("FireSmash");
    ASSERT_TRUE(S().UpdateUntil(5, [&] { return !fire->Waiting().empty(); }));
    S().Ctx().Destroy(&fire->GetGameObject());
    const int played = haptics.PlayedCount();
    ASSERT_TRUE(S().UpdateUntil(Second, [&] { return !c->active; }));
    EXPECT_FALSE(c->GetGameObject().ActiveSelf()); // Die with no time-out
    EXPECT_EQ(smash->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(smash->IsPlaying());
    EXPECT_EQ(haptics.PlayedCount(), played + 1);
}

// Two attackers of one kind touch a character of 5 lives in the same step.
TEST_F(Attackers, CrystalsHitOncePerTickWhileEveryFlowerBiteCounts) {
    struct Case {
        bool crystal;
        float livesAfter;
    } const cases[] = {{true, 4.0f}, {false, 3.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.crystal ? "crystal" : "flower");
        const Vector3 spot{0, 0, k.crystal ? 20.0f : 40.0f}; // apart from the other case's attackers
        CharacterController* c = Character(spot, 4);
        for (int i = 0; i < 2; ++i) {
            Weapons::BulletBehaviour* b =
                k.crystal ? static_cast<Weapons::BulletBehaviour*>(Zone<Weapons::CrystalShard>(spot))
                          : Zone<Weapons::FlowerBite>(spot);
            b->damage = 1.0f;
        }
        S().Step(2); // 0.033 s: at least one physics step has seen the touch
        if (!k.crystal) {
            // The bite waits 0.05 s before it asks for damage.
            EXPECT_EQ(c->QueuedRequests(), 0u);
            EXPECT_FLOAT_EQ(c->lives, 5.0f);
        }
        S().Step(Second / 5);
        EXPECT_FLOAT_EQ(c->lives, k.livesAfter);
        // Characters stay inside the spikes: no new touch, no new hit.
        S().Step(Second);
        EXPECT_FLOAT_EQ(c->lives, k.livesAfter);
    }
}

TEST_F(Attackers, ACrystalKnocksItsVictimAwayAsAGhost) {
    auto* shard = Zone<Weapons::CrystalShard>({0, 0, 0});
    shard->damage = 2.0f;
    CharacterController* c = Character({0, 0, 0}, 0);
    auto* body = c->GetGameObject().GetComponent<Engine::Rigidbody>();
    auto* looks = c->GetGameObject().GetComponent<CharactersLogic::AbstractMaterialSync>();
    const int played = haptics.PlayedCount();
    ASSERT_TRUE(S().UpdateUntil(Second, [&] { return !c->active; }));
    const float died = Now();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(c->GetGameObject().Tag(), "Untagged");
    EXPECT_EQ(c->GetGameObject().Layer(), GhostLayer);
    EXPECT_FLOAT_EQ(looks->CurrentMaterial()->GetFloat("_Min"), 0.76f); // the grey fade started
    EXPECT_EQ(haptics.PlayedCount(), played + 1);
    S().Step(2); // a 1/60 s frame may run no physics step
    EXPECT_EQ(c->GetGameObject().GetComponent<Engine::NavMeshAgent>(), nullptr);
    // Facing +z: (17, 25, 17) × (0, 0, 1) = (25, −17, 0), so the push is (25, 50, 0).
    EXPECT_NEAR(body->Velocity().x, 25.0f, 0.5f);
    EXPECT_GT(body->Velocity().y, 45.0f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 0.5f);
    EXPECT_NEAR(body->AngularVelocity().Magnitude(), 4.0f, 0.5f);
    ASSERT_TRUE(S().UpdateUntil(4 * Second, [&] { return !c->GetGameObject().ActiveSelf(); }));
    EXPECT_NEAR(Now() - died, 3.0f, 2.0f / Second);
}

TEST_F(Attackers, AFlowerBiteKillsThePlainWay) {
    auto* bite = Zone<Weapons::FlowerBite>({0, 0, 0});
    bite->damage = 3.0f;
    CharacterController* c = Character({0, 0, 0}, 1);
    auto* top = c->GetGameObject().GetComponent<CharactersLogic::AbstractMaterialSync>()->topMesh.Get();
    Engine::ParticleSystem* flesh =
        c->GetGameObject().GetComponent<CharactersLogic::ParticleSync>()->GetParticle("Flesh");
    ASSERT_TRUE(S().UpdateUntil(Second, [&] { return !c->active; }));
    EXPECT_FALSE(top->Enabled());
    EXPECT_TRUE(flesh->IsPlaying());
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
}

} // namespace
