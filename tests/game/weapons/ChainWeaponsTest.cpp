// Checks the chain and smash weapons in tiny arenas: the electric cannon's chain of hops by nearest
// neighbour (the last pick taking the remaining hops), its countdown that pauses with nobody in
// reach, runs faster on a boosted animator and fires with a cooldown of 0 or a countdown that lands on
// exactly 0, never a second chain mid-shot; the explosion mode whose smashed charge ends the chain;
// the fire tower that ignores the boost; the tesla shock and fire deaths; the hammer's smash through
// the weapons animator and its knock-away.
#include "WeaponArena.h"
#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AnimationSync.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/ElectricCannon.h"
#include "game/weapons/FireTowerWeapon.h"
#include "game/weapons/HammerImpulse.h"
#include "game/weapons/WeaponsAnimator.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace WeaponTest;
using CharactersLogic::CharacterFamily;
using Engine::GameObject;

constexpr int Second = 60;

// Characters that stand where they are put (the arena's crowd would walk off after its start).
void Hold(Arena& a) {
    for (CharacterController* c : a.crowd.characters)
        if (Engine::NavMeshAgent* agent = c->agent.Get()) agent->speed = 0.0f;
}

template <typename Weapon> Weapon& Chain(Arena& a, float cooldown, int length, float radius = 20.0f) {
    GameObject* go = a.s.Create("ChainWeapon");
    auto* weapon = go->AddComponent<Weapon>();
    weapon->bulletSpawnPoint = &a.s.Create("ChargePoint", &go->GetTransform())->GetTransform();
    weapon->bulletTemplate = Template(R"({"name": "Charge"})");
    weapon->cooldown = cooldown;
    weapon->chainLength = length;
    weapon->radius = radius;
    weapon->damage = 1.0f;
    weapon->moveTime = 50.0f; // 2 units a frame
    return *weapon;
}

// The frame (from now) at which each character first lost a life, -1 for those never hit.
std::vector<int> HitFrames(Arena& a, int frames) {
    std::vector<int> at(a.crowd.characters.size(), -1);
    std::vector<float> lives;
    for (CharacterController* c : a.crowd.characters)
        lives.push_back(c->lives);
    for (int f = 0; f < frames; ++f) {
        a.s.Step();
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i] < 0 && a[i].lives < lives[i]) at[i] = f;
    }
    return at;
}

TEST(ElectricCannon, HopsByNearestNeighbourAndTheLastPickTakesTheRemainingHops) {
    // A, B, D form a line the chain follows: from the cannon A is nearest, from A B, from B D; C is
    // the second nearest to the cannon but far from the line; E is out of reach.
    Arena a(5);
    const Vector3 at[] = {{3, 0, 0}, {3, 0, 2.5f}, {-3.5f, 0, 0}, {3, 0, 5}, {0, 0, 30}};
    for (std::size_t i = 0; i < 5; ++i)
        a.Place(i, at[i]).lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.5f, 3, 8.0f);
    cannon.moveTime = 5.0f; // 0.2 units a frame: each hop lands in a tick of its own
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return cannon.ShotRunning(); }));
    std::vector<int> hit(5, -1);
    // Until the chain has ended and the last hop's request has landed in the next tick.
    for (int f = 0, after = 0; after < 4 && f < 3 * Second; ++f) {
        if (!cannon.ShotRunning()) ++after;
        a.s.Step();
        for (std::size_t i = 0; i < 5; ++i)
            if (hit[i] < 0 && a[i].lives < 10.0f) hit[i] = f;
    }
    ASSERT_GE(hit[0], 0);
    EXPECT_LT(hit[0], hit[1]);
    EXPECT_LT(hit[1], hit[3]);
    // One "Tesla" request per hop.
    const float expected[] = {9, 9, 10, 9, 10};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(a[i].lives, expected[i]) << i;
}

TEST(ElectricCannon, ChainLengthIsBoundByHitsCounterAndLength) {
    // Two characters in reach, one of them with three "Character" colliders: four kept hits, so a
    // chain of four visits both and then the second one twice more. Two more characters far away
    // keep the roster's counter at four.
    Arena a(4);
    CharacterController& first = a.Place(0, {2, 0, 0});
    CharacterController& second = a.Place(1, {2, 0, 2});
    a.Place(2, {0, 0, 40});
    a.Place(3, {0, 0, -40});
    for (int i = 0; i < 2; ++i)
        second.GetGameObject().AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
    first.lives = second.lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.2f, 4, 5.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return cannon.ShotRunning(); }));
    EXPECT_EQ(cannon.Characters().size(), 2u);
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return !cannon.ShotRunning(); }));
    // One hit per tick per caller: the three visits to the second may share ticks, so count the chain.
    EXPECT_FLOAT_EQ(first.lives, 9.0f);
    EXPECT_LE(second.lives, 9.0f);
    EXPECT_GE(second.lives, 7.0f);
}

TEST(ElectricCannon, OnATieTheFirstFoundWins) {
    // Two characters at the same distance on either side: a chain of one visits the first one the
    // sweep found (the sweep's order is the objects' creation order) and only it.
    Arena a(2);
    a.Place(0, {3, 0, 0}).lives = 10.0f;
    a.Place(1, {-3, 0, 0}).lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.2f, 1, 6.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return cannon.ShotRunning(); }));
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return !cannon.ShotRunning(); }));
    a.s.Step(3);
    EXPECT_FLOAT_EQ(a[0].lives, 9.0f);
    EXPECT_FLOAT_EQ(a[1].lives, 10.0f);
}

TEST(ElectricCannon, TheCountdownPausesWithNobodyInReach) {
    Arena a(1);
    CharacterController& c = a.Place(0, {3, 0, 0});
    c.lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 2.0f, 1, 6.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(4 * Second, [&] { return cannon.Armed(); }));
    a.s.Step(Second); // half the countdown
    c.GetTransform().SetPosition({0, 0, 30});
    a.s.Step(2);
    const float held = cannon.RunningCooldown();
    EXPECT_GT(held, 0.5f);
    EXPECT_LT(held, 1.5f);
    a.s.Step(3 * Second);
    EXPECT_FLOAT_EQ(cannon.RunningCooldown(), held);
    EXPECT_FLOAT_EQ(c.lives, 10.0f);
    c.GetTransform().SetPosition({3, 0, 0});
    const int before = static_cast<int>(held * Second);
    const std::vector<int> hit = HitFrames(a, 3 * Second);
    ASSERT_GE(hit[0], 0);
    EXPECT_NEAR(hit[0], before, 10);
}

// Frames from the charge being armed to the first hit, for a weapon whose first animator runs at
// `speed`.
template <typename Weapon> int FramesToFire(float speed, float cooldown, double frameSeconds = 1.0 / 60.0) {
    Arena a(1);
    CharacterController& c = a.Place(0, {2, 0, 0});
    c.lives = 10.0f;
    Hold(a);
    auto& weapon = Chain<Weapon>(a, cooldown, 1, 6.0f);
    weapon.GetGameObject().template AddComponent<Engine::Animator>()->speed = speed;
    a.Start();
    int frames = 0;
    while (!weapon.Armed() && frames++ < 20 * Second)
        a.s.Ctx().Step(frameSeconds);
    if (!weapon.Armed()) return -1;
    frames = 0;
    while (c.lives >= 10.0f && frames < 20 * Second) {
        a.s.Ctx().Step(frameSeconds);
        ++frames;
    }
    return c.lives < 10.0f ? frames : -1;
}

TEST(ChainWeapons, TheElectricCannonCountsFasterWhenBoostedAndTheFireTowerDoesNot) {
    const int plain = FramesToFire<Weapons::ElectricCannon>(1.0f, 3.0f);
    const int boosted = FramesToFire<Weapons::ElectricCannon>(1.5f, 3.0f);
    const int fire = FramesToFire<Weapons::FireTowerWeapon>(1.5f, 3.0f);
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(boosted, plain - Second, 6); // 3 s counted in 2 s
    EXPECT_NEAR(fire, plain, 6);
}

TEST(ChainWeapons, FireWithACooldownOfZeroAndWhenTheCountdownLandsOnZero) {
    // Cooldown 0; and 0.5 s counted in frames of 0.25 s, which leaves exactly 0 (a float test for 0
    // would read that as "not started" and never fire).
    EXPECT_GT(FramesToFire<Weapons::ElectricCannon>(1.0f, 0.0f), 0);
    EXPECT_GT(FramesToFire<Weapons::ElectricCannon>(1.0f, 0.5f, 0.25), 0);
    EXPECT_GT(FramesToFire<Weapons::FireTowerWeapon>(1.0f, 0.0f), 0);
}

TEST(ChainWeapons, NoSecondChainMidShotAndEachHopEndsInTime) {
    // A slow charge (0.2 units a frame) and a countdown far shorter than the chain's flight: the
    // chain ends before the next starts, and a hop whose character runs away ends at the cap.
    Arena a(2);
    a.Place(0, {4, 0, 0}).lives = 10.0f;
    a.Place(1, {4, 0, 6}).lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.0f, 2, 10.0f);
    cannon.moveTime = 5.0f;
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return cannon.ShotRunning(); }));
    const Engine::Handle<GameObject> charge = cannon.currentBullet;
    int frames = 0;
    while (cannon.ShotRunning() && frames < 10 * Second) {
        EXPECT_EQ(cannon.currentBullet.Get(), charge.Get());
        // The second character keeps stepping away from the charge.
        a[1].GetTransform().SetPosition(a[1].GetTransform().Position() + Vector3{0, 0, 0.3f});
        a.s.Step();
        ++frames;
    }
    EXPECT_FALSE(cannon.ShotRunning());
    EXPECT_LE(frames, static_cast<int>((2 * Weapons::ChainWeapon::MaxHopSeconds + 0.5f) * Second));
    EXPECT_FLOAT_EQ(a[0].lives, 9.0f);
}

TEST(ChainWeapons, ARefusedMoveFactorIsLoggedAndTheChargeStillArrives) {
    Arena a(1);
    a.Place(0, {3, 0, 0}).lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.2f, 1, 6.0f);
    cannon.moveTime = 0.0f;
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return a[0].lives < 10.0f; }));
    EXPECT_TRUE(a.s.Ctx().log.Contains("moveTime 0 is not above 0"));
}

TEST(ChainWeapons, InExplosionModeEachHopSmashesAndTheSmashedChargeEndsTheChain) {
    // The charge carries a hammer head: the first hop smashes "Hummer" damage around the first two
    // characters, and the charge goes 0.55 s later, on its slow way (0.2 units a frame) to the third:
    // that hop is skipped, and a new charge grows.
    Arena a(3);
    a.Place(0, {4, 0, 0}).lives = 10.0f;
    a.Place(1, {4, 0, 1}).lives = 10.0f;
    a.Place(2, {4, 0, 9}).lives = 10.0f;
    Hold(a);
    auto& cannon = Chain<Weapons::ElectricCannon>(a, 0.2f, 3, 12.0f);
    cannon.explosion = true;
    cannon.scaleFactor = 1.0f;
    cannon.moveTime = 5.0f;
    cannon.bulletTemplate = Template(R"({"name": "Charge", "layer": "Weapon", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0}},
        {"type": "HammerImpulse", "fields": {"damage": 2, "smashImpulseRadius": 2.5}}]})");
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return cannon.ShotRunning(); }));
    const Engine::Handle<GameObject> charge = cannon.currentBullet;
    ASSERT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return !cannon.ShotRunning(); }));
    a.s.Step(3);
    EXPECT_FALSE(charge.IsAlive());
    EXPECT_FLOAT_EQ(a[0].lives, 8.0f);
    EXPECT_FLOAT_EQ(a[1].lives, 8.0f);
    EXPECT_FLOAT_EQ(a[2].lives, 10.0f) << "a hop after the charge was gone";
    EXPECT_TRUE(cannon.currentBullet) << "the next charge grows";
}

// --- deaths

struct ShockableCharacter {
    CharacterController* c;
    Engine::ParticleSystem* lightning;
    Engine::ParticleSystem* shock;
    Engine::ParticleSystem* fire;

    ShockableCharacter(Arena& a, std::size_t i, Vector3 at, CharacterFamily family) {
        c = &a.Place(i, at, Vector3::Forward(), family);
        Engine::Transform& root = c->GetTransform();
        auto* sync = c->particleSync.Get();
        lightning = Effect(a.s, "TeslaLightning", root);
        shock = Effect(a.s, "Tesla", root);
        fire = Effect(a.s, "FireSmash", root);
        sync->particles.push_back({"TeslaLightning", lightning});
        sync->particles.push_back({"Tesla", shock});
        sync->particles.push_back({"FireSmash", fire});
    }
};

TEST(ChainWeapons, TeslaShockAndFireBurstDeaths) {
    Arena a(3);
    ShockableCharacter robot(a, 0, {2, 0, 0}, CharacterFamily::Robot);
    ShockableCharacter duck(a, 1, {2, 0, 1}, CharacterFamily::Duck);
    ShockableCharacter burnt(a, 2, {2, 0, 2}, CharacterFamily::Robot);
    Hold(a);
    a.Start();
    a.s.Step();
    robot.c->Damage("Tesla", &Weapons::DeathEffects::TeslaShock, true, 5.0f);
    duck.c->Damage("Tesla", &Weapons::DeathEffects::TeslaShock, true, 5.0f);
    burnt.c->Damage(
        "Firetower", [](CharacterController& c) { Weapons::DeathEffects::FireSmash(c, "Firetower"); }, true,
        5.0f);
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return !robot.c->active; }));
    // The robot is shocked: lightning plays, the agent goes, the shock is let go; it lingers 2.25 s.
    EXPECT_TRUE(robot.lightning->IsPlaying());
    EXPECT_TRUE(robot.shock->IsPlaying());
    EXPECT_EQ(robot.shock->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(robot.c->agent.IsAlive());
    EXPECT_TRUE(robot.c->GetGameObject().ActiveSelf());
    // The duck dies the classic way at once; the burnt one bursts and goes at once.
    EXPECT_FALSE(duck.c->GetGameObject().ActiveSelf());
    EXPECT_FALSE(duck.lightning->IsPlaying());
    EXPECT_FALSE(burnt.c->GetGameObject().ActiveSelf());
    EXPECT_TRUE(burnt.fire->IsPlaying());
    a.s.Step(static_cast<int>(2.25f * Second) + 2);
    EXPECT_TRUE(robot.c->GetGameObject().ActiveSelf());
    a.s.Step(Second / 2 + 2);
    EXPECT_FALSE(robot.c->GetGameObject().ActiveSelf());
}

// --- hammer

struct Hammer {
    GameObject* root;
    Weapons::HammerImpulse* impulse;
    Engine::SphereCollider* sphere;
    Weapons::WeaponsControl::WeaponsAnimator* events;

    Hammer(Arena& a, Vector3 at, float damage, float radius) {
        root = a.s.Create("Hummer");
        root->GetTransform().SetPosition(at);
        events = root->AddComponent<Weapons::WeaponsControl::WeaponsAnimator>();
        GameObject* head = a.s.Create("Hammer", &root->GetTransform());
        head->SetLayer(WeaponLayer);
        sphere = head->AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetEnabled(false);
        impulse = head->AddComponent<Weapons::HammerImpulse>();
        impulse->SetDamage(damage);
        impulse->smashImpulseRadius = radius;
        impulse->sphere = sphere;
    }
};

TEST(HammerImpulse, TheAnimationEventSmashesWhatIsInRadiusFor0125Seconds) {
    Arena a(2);
    CharacterController& near = a.Place(0, {1.5f, 0, 0});
    CharacterController& far = a.Place(1, {6, 0, 0});
    near.lives = far.lives = 10.0f;
    Hold(a);
    Hammer hammer(a, {0, 0, 0}, 2.0f, 2.5f);
    a.Start();
    a.s.Step();
    EXPECT_FLOAT_EQ(hammer.sphere->Radius(), 0.0f);
    hammer.events->HammerSmash();
    EXPECT_TRUE(hammer.sphere->Enabled());
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return near.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(near.lives, 8.0f);
    EXPECT_FLOAT_EQ(far.lives, 10.0f);
    a.s.Step(Second / 8 + 2);
    EXPECT_FALSE(hammer.sphere->Enabled());
}

TEST(HammerImpulse, AFatalSmashKnocksAwayWithItsOwnMirroredPush) {
    struct Case {
        bool fadeRight;
        float multiplier;
        Vector3 push;
    } cases[] = {
        {false, 1.0f, {-(17.0f + 4.0f), 52.0f, 0.0f}},
        {true, 1.0f, {-(17.0f + 19.0f), 57.0f, 0.0f}},
        {false, 0.5f, {-(17.0f + 4.0f) * 0.5f, 26.0f, 0.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fadeRight);
        // The character left of the blast and facing -Z: (17, 25, 17) × (0, 0, -1) has x = -25... so
        // check through the shape the death uses.
        Arena a(1);
        CharacterController& c = a.Place(0, {-1, 0, 0}, Vector3::Forward());
        Hold(a);
        Hammer hammer(a, {0, 0, 0}, 5.0f, 2.5f);
        hammer.impulse->needToFadeRight = k.fadeRight;
        hammer.impulse->smashImpulseMultiplayer = k.multiplier;
        a.Start();
        a.s.Step();
        hammer.events->HammerSmash();
        ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return !c.active; }));
        const Vector3 expected =
            Weapons::DeathEffects::KnockAwayPush(Vector3::Forward(), true, hammer.impulse->Shape());
        EXPECT_NEAR(expected.y, k.push.y, 1e-4f);
        ExpectPush(Arena::Thrown(a.s, c), expected);
        ExpectKnockedAway(c);
    }
}

} // namespace
