// Checks the time tower, the hex tower, the ice flamethrower and the dynamite in tiny arenas: the
// time trip (inactive in flight, put down the right number of recorded points back or at its start,
// the path record cut back with what the trip recorded, hurt on landing, waiting in its bubble at
// time scale 0, landing even when its bubble went first); the hex that turns its victim into a
// chicken and a projectile that misses going after its lifetime; the flame's burn rate and its list
// that drops every character it is done with; the dynamite's blasts on its own timer, its refused
// cooldown and its push multiplier.
#include "WeaponArena.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterPathWriter.h"
#include "game/characters/Freezer.h"
#include "game/weapons/ChickenController.h"
#include "game/weapons/ChickenProjectleSpawner.h"
#include "game/weapons/ExplosionWeapon.h"
#include "game/weapons/IceFlamethrower.h"
#include "game/weapons/TimeWeapon.h"

#include <gtest/gtest.h>

namespace {

using namespace WeaponTest;
using Engine::GameObject;

constexpr int Second = 60;

void Hold(Arena& a) {
    for (CharacterController* c : a.crowd.characters)
        if (Engine::NavMeshAgent* agent = c->agent.Get()) agent->speed = 0.0f;
}

// --- time tower

struct TimeTower {
    Weapons::TimeWeapon* weapon;

    TimeTower(Arena& a, float damage) {
        GameObject* go = a.s.Create("TimeTower");
        go->GetTransform().SetPosition({6, 0, 0});
        weapon = go->AddComponent<Weapons::TimeWeapon>();
        weapon->bullet = Template(R"({"name": "Bubble"})");
        weapon->bulletFlyTime = 1.0f;
        weapon->SetDamage(damage);
        weapon->SetCooldown(100.0f);
        weapon->SetRadius(0.0f); // no target until the test opens its range
    }
};

CharacterController& Walker(Arena& a) {
    CharacterController& c = a.Place(0, {0, 0, 0});
    c.lives = 10.0f;
    c.pathWriter = c.GetGameObject().AddComponent<CharactersLogic::CharacterPathWriter>();
    return c;
}

TEST(TimeWeapon, CarriesTheCharacterBackFifteenPointsAndCutsItsPath) {
    Arena a(1);
    CharacterController& c = Walker(a);
    TimeTower tower(a, 2.0f);
    a.Start();
    a.s.Step(7 * Second); // about 24 points of walking
    const auto& points = c.pathWriter->Points();
    ASSERT_GE(points.size(), 20u);
    tower.weapon->SetRadius(100.0f);
    ASSERT_TRUE(a.s.UpdateUntil(5, [&] { return !c.active; }));
    const std::size_t before = points.size();
    const Vector3 back = points[before - 1 - Weapons::TimeWeapon::PointsBack];
    // In flight: inactive, so damage does nothing, and carried under the bubble.
    c.Damage("Test", nullptr, false, 5.0f);
    a.s.Step(Second / 2);
    EXPECT_FALSE(c.active);
    EXPECT_FALSE(c.agent->Enabled());
    EXPECT_GT(c.GetTransform().Position().y, -1e-3f);
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return c.active; }));
    EXPECT_NEAR(c.GetTransform().Position().x, back.x, 0.05f);
    EXPECT_NEAR(c.GetTransform().Position().z, back.z, 0.05f);
    // Cut back to the point it landed on, the points of the trip with it.
    EXPECT_LE(points.size(), before - Weapons::TimeWeapon::PointsBack - 1 + 1);
    ASSERT_TRUE(a.s.UpdateUntil(5, [&] { return c.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(c.lives, 8.0f);
    EXPECT_TRUE(c.agent->Enabled());
}

TEST(TimeWeapon, ACharacterWithAShortPathLandsAtItsStartAndTheTripWaitsAtTimeScaleZero) {
    Arena a(1);
    CharacterController& c = Walker(a);
    TimeTower tower(a, 1.0f);
    a.Start();
    a.s.Step(Second * 2); // a handful of points
    const Vector3 start = c.pathWriter->StartPoint();
    tower.weapon->SetRadius(100.0f);
    ASSERT_TRUE(a.s.UpdateUntil(5, [&] { return !c.active; }));
    a.s.Ctx().time.SetTimeScale(0.0f);
    a.s.Step(3 * Second);
    EXPECT_FALSE(c.active);
    EXPECT_TRUE(c.GetGameObject().ActiveSelf()) << "the trip ended with the character";
    a.s.Ctx().time.SetTimeScale(1.0f);
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return c.active; }));
    EXPECT_NEAR(c.GetTransform().Position().x, start.x, 0.05f);
    EXPECT_NEAR(c.GetTransform().Position().z, start.z, 0.05f);
    EXPECT_TRUE(c.pathWriter->Points().size() <= 1u);
    // The bubble shrinks away after the landing.
    EXPECT_TRUE(a.s.UpdateUntil(Second, [&] { return !a.s.Ctx().world.Find("Bubble"); }));
}

TEST(TimeWeapon, ABubbleThatGoesFirstStillLetsItsCharacterLand) {
    Arena a(1);
    CharacterController& c = Walker(a);
    TimeTower tower(a, 1.0f);
    a.Start();
    a.s.Step(2 * Second);
    tower.weapon->SetRadius(100.0f);
    ASSERT_TRUE(a.s.UpdateUntil(5, [&] { return !c.active; }));
    GameObject* bubble = a.s.Ctx().world.Find("Bubble");
    ASSERT_TRUE(bubble);
    a.s.Ctx().Destroy(bubble);
    a.s.Step(Second / 4);
    EXPECT_TRUE(c.GetGameObject().ActiveSelf());
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return c.active; }));
    EXPECT_TRUE(c.agent->Enabled());
}

// --- hex tower

TEST(ChickenController, AKillTurnsTheCharacterIntoAChicken) {
    Arena a(1);
    CharacterController& c = a.Place(0, {0, 0, 4});
    c.particleSync->particles.push_back({"hex", Effect(a.s, "hex", c.GetTransform())});
    Hold(a);
    GameObject* spawnerObject = a.s.Create("Spawner", &a.s.Create("Turret")->GetTransform());
    auto* spawner = spawnerObject->AddComponent<Weapons::ChickenProjectleSpawner>();
    spawner->rotationPivot = &spawnerObject->GetTransform();
    spawner->SetDamage(5.0f);
    spawner->SetCooldown(100.0f);
    spawner->SetRadius(20.0f);
    spawner->bullet = Template(R"({"name": "Hex", "layer": "Weapon", "components": [
        {"type": "ChickenController"}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}]})");
    a.Start();
    Weapons::ChickenController* hex = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] {
        return (hex = a.s.Ctx().world.FindObjectOfType<Weapons::ChickenController>()) != nullptr;
    }));
    hex->Chicken = Template(R"({"name": "Chicken"})");
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !c.active; }));
    EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    EXPECT_TRUE(c.particleSync->GetParticle("hex")->IsPlaying());
    GameObject* bird = a.s.Ctx().world.Find("Chicken");
    ASSERT_TRUE(bird);
    EXPECT_NEAR(bird->GetTransform().Position().y, c.GetTransform().Position().y - 5.0f, 1e-3f);
    a.s.Step(Second + 2);
    const float angle = bird->GetTransform().EulerAngles().y;
    EXPECT_TRUE((angle >= 49.9f && angle <= 100.1f) || (angle >= 259.9f && angle <= 310.1f)) << angle;
    EXPECT_EQ(a.Count<Weapons::ChickenController>(), 0) << "the projectile goes with its kill";
}

TEST(ChickenController, TheAngleRuleAndAMissThatGoesAfterItsLifetime) {
    EXPECT_FLOAT_EQ(Weapons::ChickenController::ChickenAngle(50, -2), 50.0f);
    EXPECT_FLOAT_EQ(Weapons::ChickenController::ChickenAngle(100, 0), 100.0f);
    EXPECT_FLOAT_EQ(Weapons::ChickenController::ChickenAngle(50, 1), 310.0f);
    EXPECT_FLOAT_EQ(Weapons::ChickenController::ChickenAngle(100, 2), 260.0f);
    Arena a(1);
    GameObject* go = a.s.Create("Hex");
    go->AddComponent<Weapons::ChickenController>()->direction = {0, 0, 1};
    a.s.Step(12);
    EXPECT_NEAR(go->GetTransform().Position().z, 1.0f, 0.1f);
    const Engine::Handle<GameObject> h(go);
    a.s.Step(static_cast<int>(Weapons::ChickenController::MissSeconds * Second) + 2);
    EXPECT_FALSE(h.IsAlive());
}

// --- ice flamethrower

TEST(IceFlamethrower, BurnsAboutEveryImmutableTimeAndDropsEveryCharacterItIsDoneWith) {
    Arena a(2);
    CharacterController& c = a.Place(0, {0, 0, 3});
    CharacterController& dying = a.Place(1, {0.5f, 0, 4});
    c.lives = 100.0f;
    dying.lives = 0.6f;
    for (CharacterController* x : {&c, &dying}) {
        x->freezer = x->GetGameObject().AddComponent<CharactersLogic::Freezer>();
        x->particleSync->particles.push_back({"freeze", Effect(a.s, "freeze", x->GetTransform())});
        x->particleSync->particles.push_back({"FireSmash", Effect(a.s, "FireSmash", x->GetTransform())});
    }
    Hold(a);
    GameObject* go = a.s.Create("Flamethrower");
    go->SetLayer(WeaponLayer);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2, 8});
    box->SetCenter({0, 0, 4});
    box->SetEnabled(false);
    Engine::ParticleSystem* flame = Effect(a.s, "Flame", go->GetTransform());
    flame->duration = 1.0f;
    auto* weapon = go->AddComponent<Weapons::IceFlamethrower>();
    weapon->flame = flame;
    weapon->SetCooldown(100.0f);
    weapon->SetRadius(10.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return box->Enabled(); }));
    a.s.Step(Second);
    // About ten burns of 0.25 in the second of flame (the first one a tenth of a second in).
    EXPECT_NEAR(c.lives, 100.0f - 0.25f * 10.0f, 0.25f * 2.0f);
    EXPECT_TRUE(c.freezer->IsFreezed());
    EXPECT_FALSE(dying.active);
    ASSERT_TRUE(a.s.UpdateUntil(4 * Second, [&] { return !box->Enabled(); }));
    a.s.Step(Second / 2);
    EXPECT_TRUE(weapon->Waiting().empty());
}

TEST(IceFlamethrower, ALoopingFlameHoldsTheBoxOnlyForItsLongestBreath) {
    Arena a(1);
    a.Place(0, {0, 0, 3});
    Hold(a);
    GameObject* go = a.s.Create("Flamethrower");
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetEnabled(false);
    Engine::ParticleSystem* flame = Effect(a.s, "Flame", go->GetTransform());
    flame->looping = true;
    auto* weapon = go->AddComponent<Weapons::IceFlamethrower>();
    weapon->flame = flame;
    weapon->SetCooldown(100.0f);
    weapon->SetRadius(10.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return box->Enabled(); }));
    EXPECT_TRUE(a.s.UpdateUntil(static_cast<int>(Weapons::IceFlamethrower::MaxFlameSeconds * Second) + 5,
                                [&] { return !box->Enabled(); }));
}

// --- dynamite

Weapons::ExplosionWeapon& Dynamite(Arena& a, float cooldown, float multiplier) {
    GameObject* go = a.s.Create("Dynamite");
    go->SetLayer(WeaponLayer);
    auto* sphere = go->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    GameObject* model = a.s.Create("Model", &go->GetTransform());
    auto* weapon = go->AddComponent<Weapons::ExplosionWeapon>();
    weapon->collider = sphere;
    weapon->renderer = model;
    weapon->smashImpulseRadius = 3.0f;
    weapon->smashImpulseMultiplayer = multiplier;
    weapon->SetCooldown(cooldown);
    return *weapon;
}

TEST(ExplosionWeapon, BlowsUpEveryCooldownWithOrWithoutCharactersNear) {
    Arena a(1);
    CharacterController& c = a.Place(0, {1.5f, 0, 0});
    c.lives = 10.0f;
    Hold(a);
    auto& dynamite = Dynamite(a, 1.0f, 1.0f);
    a.Start();
    // Armed once the drop-in (0.5 s late, 0.25 s long) has ended, then a blast a second: one "Bomb"
    // hit of 1 each.
    a.s.Step(static_cast<int>(0.75f * Second) + 2 + Second + 20);
    EXPECT_FLOAT_EQ(c.lives, 9.0f);
    a.s.Step(Second);
    EXPECT_FLOAT_EQ(c.lives, 8.0f);
    // Nobody near: the blasts go on.
    c.GetTransform().SetPosition({0, 0, 30});
    const float before = dynamite.Countdown();
    a.s.Step(Second / 2);
    EXPECT_NE(dynamite.Countdown(), before);
}

TEST(ExplosionWeapon, ARefusedCooldownAndAMissingMultiplier) {
    {
        Arena a(1);
        CharacterController& c = a.Place(0, {1.5f, 0, 0});
        c.lives = 10.0f;
        Hold(a);
        Dynamite(a, 0.0f, 1.0f);
        a.Start();
        a.s.Step(3 * Second);
        EXPECT_FLOAT_EQ(c.lives, 10.0f) << "a cooldown of 0 blew up";
        EXPECT_TRUE(a.s.Ctx().log.Contains("would blow up every frame"));
    }
    Arena a(1);
    auto& dynamite = Dynamite(a, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(dynamite.Shape().multiplier, 1.0f);
    dynamite.smashImpulseMultiplayer = 2.0f;
    EXPECT_FLOAT_EQ(dynamite.Shape().multiplier, 2.0f);
}

} // namespace
