// Checks the ground, strike and summoned weapons in tiny arenas built in code: the crystal tower's
// row of spikes (staggered growth, spikes that stop hurting, an impale that goes after its last
// spike, spikes authored without a burst), the dragon's fireball and its pillar (one burn per entry,
// the pillar's lifetime, a pillar without a parent), the flower's bite window, the sword's strikes
// and their effects (a strike on its way lands when the tower is gone), the doll's touch, the
// totem's hit budget, its skipped characters, bolts that hurt only their own target and outlive the
// totem, the targets a dying totem releases, and death callbacks that still kill once their pillar,
// bolt or doll is gone.
#include "WeaponArena.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/CrystalImpale.h"
#include "game/weapons/CrystalShard.h"
#include "game/weapons/CrystalWeapon.h"
#include "game/weapons/DefendingTotemBullet.h"
#include "game/weapons/DollController.h"
#include "game/weapons/DragonFirePillar.h"
#include "game/weapons/DragonWeaponStation.h"
#include "game/weapons/FlowerBite.h"
#include "game/weapons/FlowerWeapon.h"
#include "game/weapons/SpinningCarrier.h"
#include "game/weapons/SwordWeapon.h"
#include "game/weapons/TotemWeapon.h"
#include "platform/haptics/Haptics.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace WeaponTest;
using Engine::GameObject;

constexpr int Second = 60; // frames of 1/60 s

// Stands still where it was put (its agent would walk it to the chest).
CharacterController& Standing(Arena& a, std::size_t i, Vector3 position) {
    CharacterController& c = a.Place(i, position);
    c.agent->SetEnabled(false);
    return c;
}

// Adds the "FireSmash" effect the fire deaths play.
Engine::ParticleSystem* AddFireSmash(Arena& a, CharacterController& c) {
    Engine::ParticleSystem* smash = Effect(a.s, "FireSmash", c.GetTransform());
    c.particleSync->particles.push_back({"FireSmash", smash});
    return smash;
}

// --- crystal tower

// An impale of three spikes built in code, each spike a CrystalShard with its capsule and, under
// its model, a burst effect (the first spike has no model: nothing to let go).
struct Impale {
    GameObject* root;
    Weapons::CrystalImpale* impale;
    std::vector<GameObject*> spikes;
    std::vector<GameObject*> bursts;

    Impale(Arena& a, Vector3 position) {
        root = a.s.Create("Impale");
        root->GetTransform().SetPosition(position);
        impale = root->AddComponent<Weapons::CrystalImpale>();
        for (int i = 0; i < 3; ++i) {
            GameObject* spike = a.s.Create("Spike" + std::to_string(i), &root->GetTransform());
            spike->GetTransform().SetLocalPosition({static_cast<float>(i) * 2.0f, 0, 0});
            spike->GetTransform().SetLocalScale(Vector3::Zero());
            spike->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
            spike->AddComponent<Weapons::CrystalShard>();
            if (i > 0) {
                GameObject* model = a.s.Create("Model", &spike->GetTransform());
                GameObject* burst = a.s.Create("Burst", &model->GetTransform());
                burst->SetActive(false);
                bursts.push_back(burst);
            }
            spikes.push_back(spike);
            impale->crystals.emplace_back(spike);
        }
    }
};

TEST(CrystalImpale, SpikesGrowOneAfterAnotherStopHurtingOnceGrownAndTheImpaleGoesAfterTheLast) {
    Arena a(1);
    Impale row(a, {20, 0, 20});
    row.impale->damage = 2.5f;
    row.impale->Cast();
    for (GameObject* spike : row.spikes)
        EXPECT_FLOAT_EQ(spike->GetComponent<Weapons::CrystalShard>()->damage, 2.5f);
    // Spike i starts growing (i + 1) × 0.01 s after the cast: sample every frame of 1/60 s and
    // compare the times each spike first grew.
    std::vector<float> started(3, -1.0f);
    const float cast = a.s.Ctx().time.Now();
    for (int frame = 0; frame < 10; ++frame) {
        a.s.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && row.spikes[i]->GetTransform().LocalScale().x > 0.0f)
                started[i] = a.s.Ctx().time.Now() - cast;
    }
    // 0.01 s apart, so the second starts at most one frame after the first, never before it.
    ASSERT_GT(started[0], 0.0f);
    EXPECT_LE(started[0], started[1]);
    EXPECT_LE(started[1] - started[0], 1.0f / Second + 1e-4f);
    EXPECT_LE(started[1], started[2]);
    // Each burst was let go, 3 units up and switched on, as its spike began to grow.
    for (GameObject* burst : row.bursts) {
        EXPECT_EQ(burst->GetTransform().Parent(), nullptr);
        EXPECT_TRUE(burst->ActiveSelf());
        EXPECT_NEAR(burst->GetTransform().Position().y, 3.0f, 1e-4f);
    }
    // Grown (0.25 s), a spike loses its capsule and shrinks away.
    ASSERT_TRUE(
        a.s.UpdateUntil(Second, [&] { return !row.spikes[2]->GetComponent<Engine::CapsuleCollider>(); }));
    EXPECT_NEAR(row.spikes[2]->GetTransform().LocalScale().x, 1.0f, 0.1f);
    Engine::Handle<GameObject> impaleObject(row.root);
    // Once the last spike has shrunk the impale hides and goes: none is left behind.
    ASSERT_TRUE(a.s.UpdateUntil(4 * Second, [&] { return !impaleObject; }));
}

TEST(CrystalWeapon, RaisesARowAcrossTheLineToItsTargetWithItsDamage) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {6, 0, 6});
    GameObject* go = a.s.Create("CrystalTower");
    Engine::Transform* spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
    auto* tower = go->AddComponent<Weapons::CrystalWeapon>();
    tower->SetDamage(3.0f);
    tower->SetCooldown(10.0f);
    tower->SetRadius(20.0f);
    tower->bulletSpawnPoint = spawn;
    // The template is tilted 10 degrees about x: the row keeps that tilt. Its spikes run along its
    // local −x, which the turn points at the character (8.485 away).
    tower->impale =
        Template(R"({"name": "Impale", "rotation": [10, 0, 0], "components": [{"type": "CrystalImpale",
        "fields": {"crystals": ["Impale/Spike"]}}], "children": [{"name": "Spike", "scale": [0, 0, 0],
        "position": [-8.485, 0, 0],
        "components": [{"type": "CrystalShard"}, {"type": "CapsuleCollider", "fields": {"isTrigger": true}}]}]})");
    a.s.Step(Second / 2); // dropped in
    a.Start();
    Weapons::CrystalImpale* impale = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(
        Second, [&] { return (impale = a.s.Ctx().world.FindObjectOfType<Weapons::CrystalImpale>()); }));
    EXPECT_FLOAT_EQ(impale->damage, 3.0f);
    const Vector3 euler = impale->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 0.1f);
    // Toward (6, 0, 6) is a heading of 45 degrees; the row lies across it.
    EXPECT_NEAR(euler.y, 135.0f, 0.5f);
    // The spike reaches the character and knocks it away.
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !c.active; }));
    ExpectKnockedAway(c);
}

// --- dragon

TEST(DragonWeaponStation, SpitsAFireballThatLeavesAPillarOnTheGroundAheadOfItsTarget) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {0, 0, 8});
    c.GetTransform().SetForward(Vector3::Right());
    GameObject* go = a.s.Create("Dragon");
    Engine::Transform* spawn = &a.s.Create("Mouth", &go->GetTransform())->GetTransform();
    spawn->SetLocalPosition({0, 3, 0});
    auto* dragon = go->AddComponent<Weapons::DragonWeaponStation>();
    dragon->SetDamage(2.0f);
    dragon->SetCooldown(10.0f);
    dragon->SetRadius(20.0f);
    dragon->bulletSpawnPoint = spawn;
    dragon->bulletFlyTime = 0.5f;
    dragon->pillarSpawnDistance = 3.0f;
    dragon->bullet = Template(R"({"name": "Fireball"})");
    dragon->firePillar = Template(R"({"name": "PillarRoot", "children": [{"name": "Pillar",
        "components": [{"type": "DragonFirePillar", "fields": {"lifeTime": 1}},
                       {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}}]}]})");
    a.s.Step(Second / 2);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a.s.Ctx().world.Find("Fireball"); }));
    EXPECT_FALSE(a.s.Ctx().world.FindObjectOfType<Weapons::DragonFirePillar>());
    Weapons::DragonFirePillar* pillar = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(
        Second, [&] { return (pillar = a.s.Ctx().world.FindObjectOfType<Weapons::DragonFirePillar>()); }));
    EXPECT_FALSE(a.s.Ctx().world.Find("Fireball"));
    EXPECT_FLOAT_EQ(pillar->damage, 2.0f);
    // 3 ahead along +x of (0, 0, 8), on the mesh (its top at 0), raised 0.5.
    const Vector3 at = pillar->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 0.05f);
    EXPECT_NEAR(at.z, 8.0f, 0.05f);
    Engine::NavMeshHit ground;
    ASSERT_TRUE(a.s.Ctx().navigation.SamplePosition({3, 0, 8}, 10.0f, ground));
    EXPECT_NEAR(at.y, ground.position.y + 0.5f, 0.05f);
}

TEST(DragonFirePillar, BurnsOncePerEntryAndGoesAfterItsLifetime) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {10, 0, 0});
    c.lives = 10.0f;
    GameObject* root = a.s.Create("PillarRoot");
    GameObject* go = a.s.Create("Pillar", &root->GetTransform());
    go->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    GameObject* puddleObject = a.s.Create("Puddle", &go->GetTransform());
    auto* pillar = go->AddComponent<Weapons::DragonFirePillar>();
    pillar->damage = 1.0f;
    pillar->lifeTime = 3.0f;
    pillar->puddle = &puddleObject->GetTransform();
    a.Start();
    const float started = a.s.Ctx().time.Now();
    a.s.Step();
    EXPECT_LT(puddleObject->GetTransform().LocalScale().x, 1.0f); // growing from nothing
    auto moveTo = [&](float x) { c.GetTransform().SetPosition({x, 0, 0}); };

    moveTo(0);
    ASSERT_TRUE(a.s.UpdateUntil(5, [&] { return !pillar->Waiting().empty(); }));
    ASSERT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return c.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(c.lives, 9.0f);
    EXPECT_TRUE(pillar->Waiting().empty());
    a.s.Step(Second); // standing in the fire: no second burn
    EXPECT_FLOAT_EQ(c.lives, 9.0f);
    moveTo(10);
    a.s.Step(3);
    moveTo(0);
    a.s.Step(Second / 2);
    EXPECT_FLOAT_EQ(c.lives, 8.0f); // a new entry, a new burn

    // lifeTime + 0.25 s, then a 0.25 s shrink: the whole pillar (its parent) goes.
    Engine::Handle<GameObject> whole(root);
    ASSERT_TRUE(a.s.UpdateUntil(4 * Second, [&] { return !whole; }));
    EXPECT_GE(a.s.Ctx().time.Now() - started, 3.5f - 0.1f);
}

// A pillar authored at its template's root has no parent to destroy: it goes itself, puddle or not.
TEST(DragonFirePillar, APillarWithoutAParentGoesItself) {
    for (bool withPuddle : {true, false}) {
        SCOPED_TRACE(withPuddle ? "with a puddle" : "without a puddle");
        Arena a(1);
        GameObject* go = a.s.Create("Pillar");
        auto* pillar = go->AddComponent<Weapons::DragonFirePillar>();
        pillar->lifeTime = 0.5f;
        if (withPuddle) pillar->puddle = &a.s.Create("Puddle", &go->GetTransform())->GetTransform();
        Engine::Handle<GameObject> h(go);
        a.s.Step(Second / 2);
        EXPECT_TRUE(h.IsAlive());
        EXPECT_TRUE(a.s.UpdateUntil(Second, [&] { return !h; }));
    }
}

// --- flower

TEST(FlowerWeapon, ItsBiteAnimationOpensTheBiteForATenthOfASecond) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {0, 0, 1.5f});
    c.lives = 10.0f;
    GameObject* go = a.s.Create("Flower");
    GameObject* column = a.s.Create("Column", &go->GetTransform());
    GameObject* head = a.s.Create("Head", &go->GetTransform());
    GameObject* biteObject = a.s.Create("Bite", &head->GetTransform());
    biteObject->GetTransform().SetLocalPosition({0, 0, 1.5f});
    auto* sphere = biteObject->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    auto* bite = biteObject->AddComponent<Weapons::FlowerBite>();
    auto* animator = go->AddComponent<Engine::Animator>();
    ASSERT_TRUE(animator->SetController(
        FiringController(std::string(Weapons::FlowerWeapon::BiteEvent), 0.1f, "bite")));
    auto* flower = go->AddComponent<Weapons::FlowerWeapon>();
    flower->SetDamage(2.0f);
    flower->SetCooldown(10.0f);
    flower->SetRadius(10.0f);
    flower->collider = sphere;
    flower->animator = animator;
    flower->column = column;
    flower->bite = bite;
    a.s.Step();
    EXPECT_FALSE(column->ActiveSelf());
    EXPECT_FLOAT_EQ(bite->damage, 2.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return sphere->Enabled(); }));
    const float opened = a.s.Ctx().time.UnscaledTime();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !sphere->Enabled(); }));
    EXPECT_NEAR(a.s.Ctx().time.UnscaledTime() - opened, 0.1f, 1.5f / Second);
    ASSERT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return c.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(c.lives, 8.0f);
}

// --- sword

TEST(SwordWeapon, StrikesSeveralCharactersAfterItsDelayAndItsEffectsGoAfterTheStrike) {
    Arena a(3);
    for (std::size_t i = 0; i < 3; ++i)
        Standing(a, i, {static_cast<float>(i) * 2.0f - 2.0f, 0, 5});
    GameObject* go = a.s.Create("Sword");
    GameObject* column = a.s.Create("Column", &go->GetTransform());
    auto* sword = go->AddComponent<Weapons::SwordWeapon>();
    sword->SetDamage(0.4f);
    sword->SetCooldown(10.0f);
    sword->SetRadius(10.0f);
    sword->column = column;
    sword->bulletFlyTime = 0.3f;
    sword->swordBeam = Effect(a.s, "Beam", go->GetTransform());
    sword->bullet = Template(R"({"name": "Strike"})");
    sword->SetTargetCount(3);
    a.s.Step(Second / 2);
    EXPECT_FALSE(column->ActiveSelf());
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a.s.Ctx().world.Find("Strike"); }));
    EXPECT_TRUE(sword->swordBeam->IsPlaying());
    std::vector<GameObject*> strikes;
    for (std::size_t i = 0; i < 3; ++i)
        if (Engine::Transform* s = a[i].GetTransform().Find("Strike")) strikes.push_back(&s->GetGameObject());
    ASSERT_EQ(strikes.size(), 3u) << "one effect on each character, as its child";
    EXPECT_EQ(strikes[0]->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_FLOAT_EQ(a[0].lives, 1.0f) << "the blow lands bulletFlyTime later";
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a[2].lives < 1.0f; }));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i].lives, 0.6f, 1e-5f) << i;
    // The effects do not stay on the characters for ever.
    std::vector<Engine::Handle<GameObject>> left(strikes.begin(), strikes.end());
    EXPECT_TRUE(a.s.UpdateUntil(Second, [&] {
        return std::none_of(left.begin(), left.end(), [](const auto& h) { return h.IsAlive(); });
    }));
}

// A strike already on its way lands, and kills the classic way, even when the tower is gone.
TEST(SwordWeapon, AStrikeOnItsWayLandsWhenTheTowerIsGone) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {0, 0, 5});
    GameObject* go = a.s.Create("Sword");
    auto* sword = go->AddComponent<Weapons::SwordWeapon>();
    sword->SetDamage(2.0f);
    sword->SetCooldown(10.0f);
    sword->SetRadius(10.0f);
    sword->bulletFlyTime = 0.3f;
    sword->bullet = Template(R"({"name": "Strike"})");
    a.s.Step(Second / 2);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a.s.Ctx().world.Find("Strike"); }));
    a.s.Ctx().Destroy(go);
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !c.active; }));
    a.s.Step();
    EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
}

// --- doll

TEST(DollController, ACarriedDollHitsWhatItTouchesOncePerTick) {
    Arena a(1);
    CharacterController& c = Standing(a, 0, {0, 0, 4});
    c.lives = 3.0f;
    GameObject* carrier = a.s.Create("Carrier");
    auto* spin = carrier->AddComponent<Weapons::SpinningCarrier>();
    spin->degreesPerSecond = 360.0f;
    GameObject* dollObject = a.s.Create("Doll", &carrier->GetTransform());
    dollObject->GetTransform().SetLocalPosition({4, 0, 0});
    dollObject->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    auto* doll = dollObject->AddComponent<Weapons::DollController>();
    doll->damage = 1.0f;
    a.s.Step(Second);
    EXPECT_EQ(carrier->GetTransform().Rotation(), Engine::Quaternion::Identity()) << "still before the start";
    a.Start();
    // A quarter turn brings the doll from +x to +z, onto the character: one hit per pass.
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return c.lives < 3.0f; }));
    EXPECT_FLOAT_EQ(c.lives, 2.0f);
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return !c.active; }));
    EXPECT_FALSE(c.GetGameObject().ActiveSelf()); // the classic death
}

// --- totem

struct Totem {
    Weapons::TotemWeapon* totem;
    Engine::Animator* animator;
    GameObject* go;

    Totem(Arena& a, int killsToDeath, int targetCount) {
        go = a.s.Create("Totem");
        Engine::Transform* spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
        spawn->SetLocalPosition({0, 1, 0});
        animator = go->AddComponent<Engine::Animator>();
        // "Attack" plays the attack, whose event calls Shoot.
        EXPECT_TRUE(animator->SetController(FiringController("Shoot", 0.1f, "Attack")));
        totem = go->AddComponent<Weapons::TotemWeapon>();
        totem->SetDamage(1.0f);
        totem->SetCooldown(1.0f);
        totem->SetRadius(50.0f);
        totem->bulletSpawnPoint = spawn;
        totem->bulletFlyTime = 5.0f; // 0.2 units a frame
        totem->animator = animator;
        totem->killsToDeath = killsToDeath;
        totem->SetTargetCount(targetCount);
        totem->bullet = Template(R"({"name": "Bolt", "components": [{"type": "DefendingTotemBullet",
            "fields": {"trails": ["Bolt/Trail"]}}, {"type": "SphereCollider", "fields": {"isTrigger": true,
            "radius": 1.2}}], "children": [{"name": "Trail"}]})");
    }
};

TEST(TotemWeapon, SpendsItsHitsOnBoltsSkipsTheLastAttackedAndDiesAtTheNextVolley) {
    Arena a(5);
    for (std::size_t i = 0; i < 5; ++i) {
        Standing(a, i, {static_cast<float>(i) * 3.0f - 6.0f, 0, 6});
        a[i].lives = 100.0f;
    }
    Totem t(a, 3, 2);
    a.Start();
    a.s.Step();
    EXPECT_FALSE(t.totem->WeaponActive());
    a.s.Step(Second / 2);
    EXPECT_TRUE(t.totem->WeaponActive()) << "active 0.25 s after it was set down";

    // First attack: two bolts; the two characters it attacked are skipped by the next attack.
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a.Count<Weapons::DefendingTotemBullet>() > 0; }));
    EXPECT_EQ(a.Count<Weapons::DefendingTotemBullet>(), 2);
    std::vector<const CharacterController*> first;
    for (const auto& h : t.totem->PreviousAttack())
        first.push_back(h.Get());
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return t.totem->killsToDeath == 1; }));
    a.s.Step(3); // the damage tick
    int hurt = 0;
    for (std::size_t i = 0; i < 5; ++i)
        hurt += a[i].lives < 100.0f ? 1 : 0;
    EXPECT_EQ(hurt, 2);
    // Second attack: the same two are still the nearest, yet they are skipped, so the volley
    // gathers nobody new and fires no bolt; the attack after that may take them again.
    int boltsAfter = 0;
    ASSERT_TRUE(a.s.UpdateUntil(3 * Second, [&] {
        boltsAfter = std::max(boltsAfter, a.Count<Weapons::DefendingTotemBullet>());
        return t.totem->killsToDeath <= 0 && a.Count<Weapons::DefendingTotemBullet>() == 0;
    }));
    EXPECT_EQ(boltsAfter, 2);
    a.s.Step(3);
    // The third and fourth bolts were fired at the first two again: 3 hits spent, −1 left.
    EXPECT_EQ(t.totem->killsToDeath, -1);
    for (const CharacterController* c : first)
        EXPECT_FLOAT_EQ(c->lives, 98.0f);
    EXPECT_FALSE(t.totem->IsDying());
    // The first volley after the hits are spent: it dies, releases its targets and goes 3 s later.
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return t.totem->IsDying(); }));
    EXPECT_FALSE(t.totem->WeaponActive());
    Engine::Handle<GameObject> totemObject(t.go);
    a.s.Step(2 * Second);
    EXPECT_TRUE(totemObject.IsAlive());
    EXPECT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return !totemObject; }));
}

TEST(TotemWeapon, ADyingTotemReleasesEveryTargetItHolds) {
    Arena a(3);
    for (std::size_t i = 0; i < 3; ++i)
        Standing(a, i, {static_cast<float>(i) * 2.0f - 2.0f, 0, 6});
    Totem t(a, 0, 3); // no hits: it dies at its first volley
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return t.totem->IsDying(); }));
    // Another weapon in reach is offered every one of them at once, not when the totem is destroyed.
    struct Probe : Weapons::WeaponBehaviour {
        void PostStart() override { RegisterWeapon(Weapons::TargetingType::MultipleClosest); }
        void OnWeaponReady(CharacterController&) override {}
    };
    GameObject* other = a.s.Create("Other");
    auto* probe = other->AddComponent<Probe>();
    probe->SetRadius(50.0f);
    probe->SetCooldown(100.0f);
    probe->SetTargetCount(3);
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return probe->IsTargeted(); }));
    EXPECT_EQ(probe->Targets().size(), 3u);
    EXPECT_TRUE(t.go->ActiveSelf()) << "still dying";
}

TEST(DefendingTotemBullet, HurtsOnlyItsOwnTargetAndFliesOnWhenTheTotemIsGone) {
    Arena a(2);
    CharacterController& bystander = Standing(a, 0, {0, 0, 4});
    CharacterController& target = Standing(a, 1, {0, 0, 8});
    Totem t(a, 5, 1);
    const std::shared_ptr<const Engine::ObjectTemplate> boltTemplate = t.totem->bullet;
    // The totem picks its own targets; here the bolt is sent by hand, through the bystander.
    GameObject* bolt = Weapons::BulletBehaviour::InstanceBullet(a.s.Ctx(), *boltTemplate, {0, 1, 0},
                                                                Engine::Quaternion::Identity(), 1.0f);
    auto* homing = bolt->GetComponent<Weapons::DefendingTotemBullet>();
    GameObject* trail =
        bolt->GetTransform().Find("Trail") ? &bolt->GetTransform().Find("Trail")->GetGameObject() : nullptr;
    ASSERT_TRUE(trail);
    homing->SetBulletTarget(target.GetGameObject().Name());
    int ended = 0;
    homing->Home(Engine::Handle<Engine::Transform>(&target.GetTransform()), 5.0f, 0.1f, [&] { ++ended; });
    a.s.Ctx().Destroy(t.go); // the totem goes; its bolt does not stay behind
    a.Start();
    Engine::Handle<GameObject> boltObject(bolt);
    ASSERT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return !boltObject; }));
    EXPECT_FLOAT_EQ(bystander.lives, 1.0f) << "passed through without hurting it";
    a.s.Step(2);
    EXPECT_FALSE(target.active) << "its own target was hit";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr) << "the trail fades where it is";

    // A speed factor of 0 would never arrive: the bolt ends at once instead of staying for ever.
    GameObject* stuck = Weapons::BulletBehaviour::InstanceBullet(a.s.Ctx(), *boltTemplate, {0, 1, 0},
                                                                 Engine::Quaternion::Identity(), 1.0f);
    Engine::Handle<GameObject> stuckObject(stuck);
    stuck->GetComponent<Weapons::DefendingTotemBullet>()->Home(
        Engine::Handle<Engine::Transform>(&bystander.GetTransform()), 0.0f, 1.0f, [&] { ++ended; });
    a.s.Step(2);
    EXPECT_FALSE(stuckObject.IsAlive());
    EXPECT_EQ(ended, 2);
}

// --- killers gone by the damage tick

TEST(StrikeWeapons, DeathCallbacksStillKillOnceTheirPillarBoltOrDollIsGone) {
    struct Case {
        const char* killer;
        std::function<void(Arena&, GameObject&, CharacterController&)> hit;
        const char* effect; // the character's effect the death plays
    } cases[] = {
        {"pillar",
         [](Arena&, GameObject& go, CharacterController& c) {
             auto* pillar = go.AddComponent<Weapons::DragonFirePillar>();
             pillar->damage = 1.0f;
             pillar->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         "FireSmash"},
        {"doll",
         [](Arena&, GameObject& go, CharacterController& c) {
             auto* doll = go.AddComponent<Weapons::DollController>();
             doll->damage = 1.0f;
             doll->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         "Flesh"},
        {"bolt",
         [](Arena&, GameObject& go, CharacterController& c) {
             auto* bolt = go.AddComponent<Weapons::DefendingTotemBullet>();
             bolt->damage = 1.0f;
             bolt->SetBulletTarget(c.GetGameObject().Name());
             bolt->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         "Flesh"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.killer);
        Arena a(1);
        CharacterController& c = a.Place(0, {0, 0, 0});
        Engine::ParticleSystem* smash = AddFireSmash(a, c);
        c.lives = 0.5f;
        GameObject* killer = a.s.Create(k.killer);
        killer->GetTransform().SetPosition({-5, 0, 0});
        k.hit(a, *killer, c);
        a.s.Ctx().Destroy(killer);
        a.s.Step(); // freed; the pillar's burn waits 0.1 s (real time)
        a.Start();
        ASSERT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return !c.active; }));
        a.s.Step();
        EXPECT_FALSE(c.GetGameObject().ActiveSelf());
        if (std::string(k.effect) == "FireSmash")
            EXPECT_TRUE(smash->IsPlaying());
        else
            EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
    }
}

} // namespace
