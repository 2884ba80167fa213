// Checks the first weapon family in tiny arenas built in code: each weapon's hit and death (the
// knife's cut and the duck's classic death, the cannon shot that stops at its first hit with its
// flesh burst, the ballista arrow that pierces a row of three, the rocket and bomb blasts that throw
// characters away, mirrored on the blast's left, the minigun's bullets after its drop-in), the rocket
// launcher that finds no ground within its radius, the effects created by animation events, and
// death callbacks that still kill once their weapon or projectile is gone.
#include "WeaponArena.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/CharacterCutter.h"
#include "game/weapons/AnimationParticleInstancer.h"
#include "game/weapons/BalistaArrowWeapon.h"
#include "game/weapons/BalistaStation.h"
#include "game/weapons/BomberStation.h"
#include "game/weapons/BombersBomb.h"
#include "game/weapons/CannonShoot.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/KnifeController.h"
#include "game/weapons/MiniGunTower.h"
#include "game/weapons/RocketGunWeapon.h"
#include "game/weapons/RocketWeapon.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace WeaponTest;
using CharactersLogic::CharacterFamily;
using Engine::GameObject;
using Engine::Quaternion;
using Weapons::DeathEffects;

// Waits in the tests are fractions of this in whole frames: Second / 4 is 15 frames and Second * 3
// / 4 is 45.
constexpr int Second = 60; // frames of 1/60 s

// --- knife

// A character that can be cut: the cut effects (BodyCut with its puddle), a top part for the
// cutter to throw, and an animator whose "Die" trigger drops the legs.
struct CuttableCharacter {
    CharacterController* c = nullptr;
    Engine::ParticleSystem* bodyCut = nullptr;
    Engine::Transform* puddle = nullptr;
    Engine::Rigidbody* top = nullptr;
    Engine::Animator* legs = nullptr;

    // Everything is parented to the character's root, so a test can see what a cut separates: a
    // part that was thrown or left behind has a null parent afterwards. The pointers refer to
    // objects of the arena's scene, so the arena must outlive this struct.
    CuttableCharacter(Arena& a, CharacterFamily family) {
        c = &a.Place(0, {0, 0, 0}, Vector3::Forward(), family);
        Engine::Transform& root = c->GetTransform();
        auto* sync = c->particleSync.Get();
        bodyCut = Effect(a.s, "BodyCut", root);
        puddle = &Effect(a.s, "Puddle", bodyCut->GetTransform())->GetTransform();
        // Effects are registered under the names that GetParticle looks up, so these strings must
        // match the names listed in the test below.
        sync->particles.push_back({"BodyCut", bodyCut});
        sync->particles.push_back({"LegsCut", Effect(a.s, "LegsCut", root)});
        sync->particles.push_back({"Fly", Effect(a.s, "Fly", root)});
        GameObject* topObject = a.s.Create("Top", &root);
        top = topObject->AddComponent<Engine::Rigidbody>();
        // A kinematic body is not moved by physics, so the top part stays on the character until a
        // cut releases it. The duck case relies on this when it expects the part to be still in
        // place.
        top->SetIsKinematic(true);
        a.s.Create("Piece", &topObject->GetTransform())->SetActive(false);
        auto* cutter = root.GetGameObject().AddComponent<CharactersLogic::CharacterCutter>();
        cutter->topMesh = top;
        c->cutter = cutter;
        legs = a.s.Create("Legs", &root)->AddComponent<Engine::Animator>();
        // The first name is the method that the clip's event calls and the last is the trigger
        // that starts the clip. The legs therefore reach the "Fire" state once "Die" is set, which
        // is how the test sees them fall.
        EXPECT_TRUE(legs->SetController(FiringController("None", 0.1f, "Die")));
        auto* animation = root.GetGameObject().AddComponent<CharactersLogic::AnimationSync>();
        animation->animations.push_back(legs);
        c->animationSync = animation;
    }
};

// A knife blade that slides onto the character standing at the origin.
Weapons::KnifeController& Knife(Arena& a, float damage) {
    // The blade starts at x = 3, out of reach of a character at the origin, so nothing is hit
    // until a test moves it.
    GameObject* blade = a.s.Create("Knife");
    blade->GetTransform().SetPosition({3, 0, 0});
    auto* trigger = blade->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* knife = blade->AddComponent<Weapons::KnifeController>();
    knife->SetDamage(damage);
    return *knife;
}

TEST(KnifeController, ABlowRequestsKnifeDamageOncePerTick) {
    Arena a(1);
    CharacterController& c = a.Place(0, {0, 0, 0});
    // Ten lives keep both blows below a fatal one, so the count of applied blows can be read from
    // the remainder.
    c.lives = 10.0f;
    Weapons::KnifeController& knife = Knife(a, 2.0f);
    a.Start();
    // One frame passes with the blade still away, so the contact begins with the move below and
    // not with the setup.
    a.s.Step();
    knife.GetTransform().SetPosition({0.5f, 0, 0}); // the rails bring it onto the character
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return c.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(c.lives, 8.0f);
    // A second blow queued in the same tick by the same knife is dropped.
    Engine::Collider& body = *c.GetGameObject().GetComponent<Engine::CapsuleCollider>();
    // The handler is called directly, twice without a frame in between, so both requests fall into
    // the same tick. One applied blow leaves 8 - 2 = 6 lives; two would leave 4.
    knife.OnTriggerEnter(body);
    knife.OnTriggerEnter(body);
    a.s.Step(3); // the tick comes every third frame
    EXPECT_FLOAT_EQ(c.lives, 6.0f);
}

// A character starts with one life, so a damage of 5 is fatal at the first blow. The two kinds of
// death are told apart by the object: the classic one deactivates it in the tick, while a cut
// leaves it active for the effects and the fade-out.
TEST(KnifeController, AFatalBlowCutsEveryFamilyButDucks) {
    struct Case {
        CharacterFamily family;
        bool cut;
    } cases[] = {
        {CharacterFamily::Robot, true}, {CharacterFamily::Vegetable, true}, {CharacterFamily::Duck, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.family));
        // Each family gets its own arena, so no effect, detached part or queued request carries
        // over to the next case.
        Arena a(1);
        CuttableCharacter victim(a, k.family);
        CharacterController& c = *victim.c;
        Weapons::KnifeController& knife = Knife(a, 5.0f);
        a.Start();
        a.s.Step();
        knife.GetTransform().SetPosition({0.5f, 0, 0});
        // The active flag of the character goes false at death, while ActiveSelf of its object may
        // stay true for some time. The two must not be confused in the checks that follow.
        ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return !c.active; }));
        if (!k.cut) {
            // Classic: deactivated in the tick, flesh splash, no cut.
            EXPECT_FALSE(c.GetGameObject().ActiveSelf());
            EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
            EXPECT_FALSE(victim.bodyCut->IsPlaying());
            EXPECT_EQ(victim.top->GetTransform().Parent(), &c.GetTransform());
            continue;
        }
        // Cut at the blade: the top part flies away from it (the blade is at a larger x).
        EXPECT_TRUE(c.GetGameObject().ActiveSelf());
        EXPECT_EQ(victim.top->GetTransform().Parent(), nullptr);
        for (const char* name : {"BodyCut", "LegsCut", "Fly"})
            EXPECT_TRUE(c.particleSync->GetParticle(name)->IsPlaying()) << name;
        EXPECT_EQ(victim.puddle->Parent(), nullptr) << "the puddle stays on the ground";
        // Physics needs a frame to turn the throw into a velocity. The blade is at x = 0.5, so
        // away from it means towards negative x.
        a.s.Step(2);
        EXPECT_LT(victim.top->Velocity().x, 0.0f);
        // 0.25 s: the agent goes and the legs fall; 0.75 s: the fade-out; 1.25 s: deactivated.
        EXPECT_TRUE(c.agent.IsAlive());
        // With the two frames above, this makes 17 frames since the death was seen, just past the
        // 15 frames of 0.25 s.
        a.s.Step(Second / 4);
        EXPECT_FALSE(c.agent.IsAlive());
        EXPECT_TRUE(victim.legs->IsInState("Fire"));
        // 17 + 45 = 62 frames, about 1.03 s: the fade-out is running and the object must still be
        // there.
        a.s.Step(Second * 3 / 4);
        EXPECT_TRUE(c.GetGameObject().ActiveSelf());
        // 62 + 20 = 82 frames, about 1.37 s, which is past the 75 frames of 1.25 s.
        a.s.Step(Second / 3);
        EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    }
}

// --- cannon and the animation-event instancer

// A cannon: its model's firing clip creates a shot at the muzzle every 0.5 s (speed 1), through the
// instancer's animation event. The shot is a burst of three particles straight ahead.
struct Cannon {
    GameObject* root;
    Weapons::AnimationParticleInstancer* instancer;
    Engine::Animator* animator;

    // The muzzle ends up at (0, 0.5, -3), looking along +z at the characters that the tests place
    // at z = 3 and beyond. At 20 units a second a particle needs at most 0.3 s for those 6 units.
    Cannon(Arena& a, float damage) {
        root = a.s.Create("Cannon");
        root->GetTransform().SetPosition({0, 0, -3});
        GameObject* model = a.s.Create("Model", &root->GetTransform());
        GameObject* muzzle = a.s.Create("Muzzle", &model->GetTransform());
        muzzle->GetTransform().SetLocalPosition({0, 0.5f, 0});
        instancer = model->AddComponent<Weapons::AnimationParticleInstancer>();
        instancer->point = &muzzle->GetTransform();
        // With a rate of 0 the burst at time 0 is the sole source of particles, so all three
        // travel side by side and arrive together. The collision module must be on, since the shot
        // learns of its hits through particle collisions. The damage is spliced into the JSON text
        // because the component is created from the template later.
        instancer->vfx = Template(R"({"name": "Shot", "components": [
            {"type": "ParticleSystem", "fields": {"looping": false, "duration": 1, "startLifetime": 2,
             "startSpeed": 20, "shapeType": "Point", "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 3}], "collisionEnabled": true}},
            {"type": "CannonShoot", "fields": {"damage": )" +
                                  std::to_string(damage) + "}}]}");
        // The animator sits on the same object as the instancer, whose method is named by the
        // clip's event.
        animator = model->AddComponent<Engine::Animator>();
        EXPECT_TRUE(animator->SetController(FiringController("InstanceWithCannonSound", 0.1f)));
    }
};

TEST(CannonShoot, AShotHitsTheFirstCharacterOnceAndStops) {
    Arena a(2);
    CharacterController& first = a.Place(0, {0, 0, 3});
    CharacterController& second = a.Place(1, {0, 0, 6});
    // Ten lives make the number of applied hits visible: one hit of 2 leaves 8, three would leave
    // 4.
    first.lives = second.lives = 10.0f;
    Cannon cannon(a, 2.0f);
    a.Start();
    // The wait's condition assigns this pointer, so it is null until a shot exists and is valid
    // after the wait succeeds.
    Weapons::CannonShoot* shot = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(
        Second, [&] { return (shot = a.s.Ctx().world.FindObjectOfType<Weapons::CannonShoot>()); }));
    EXPECT_EQ(shot->GetTransform().Parent(), cannon.instancer->point.Get());
    ASSERT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return first.lives < 10.0f; }));
    // Three particles reached the first character together: one request, then the shot is over.
    EXPECT_FLOAT_EQ(first.lives, 8.0f);
    EXPECT_FLOAT_EQ(second.lives, 10.0f);
    // Damage is applied in a tick after the hit, so unchanged lives alone would not show that the
    // second character was spared. An empty queue rules out damage that is still waiting.
    EXPECT_EQ(second.QueuedRequests(), 0u);
    EXPECT_TRUE(shot->GetComponent<Engine::ParticleSystem>()->IsStopped());
    EXPECT_EQ(shot->GetGameObject().Layer(), WeaponLayer);
}

TEST(CannonShoot, AFatalShotBurstsTheCharacter) {
    Arena a(1);
    CharacterController& c = a.Place(0, {0, 0, 3});
    // The effect is fetched while it still belongs to the living character. Death deactivates the
    // character's object, so the burst has to leave it first to stay visible, which the null
    // parent below confirms.
    Engine::ParticleSystem* flesh = c.particleSync->GetParticle("Flesh");
    Cannon cannon(a, 5.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !c.active; }));
    EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    EXPECT_EQ(flesh->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(flesh->IsPlaying());
    // The arena's single character has died, so the roster's count has to drop from 1 to 0.
    EXPECT_EQ(a.crowd.roster->counter, 0);
}

TEST(AnimationParticleInstancer, CreatesItsEffectAsEachOperationSays) {
    Arena a(0 + 1);
    GameObject* weapon = a.s.Create("Weapon");
    GameObject* model = a.s.Create("Model", &weapon->GetTransform());
    GameObject* point = a.s.Create("Point", &model->GetTransform());
    // A position and a turn away from the defaults show whether an effect really takes them from
    // the point; an effect left at the origin would fail the checks.
    point->GetTransform().SetPosition({1, 2, 3});
    point->GetTransform().SetEulerAngles({0, 90, 0});
    auto* instancer = model->AddComponent<Weapons::AnimationParticleInstancer>();
    instancer->point = &point->GetTransform();
    // The template does not play by itself, so when a created effect is playing, the instancer
    // must have started it.
    instancer->vfx = Template(R"({"name": "Vfx", "components": [{"type": "ParticleSystem",
        "fields": {"playOnAwake": false, "looping": true}}]})");

    // With the flags at their defaults the effect stays under the point, follows it, and is not
    // started.
    GameObject* under = instancer->Instance();
    ASSERT_TRUE(under);
    EXPECT_EQ(under->GetTransform().Parent(), &point->GetTransform());
    EXPECT_FALSE(under->GetComponent<Engine::ParticleSystem>()->IsPlaying());

    // With this flag the same call leaves the effect without a parent and starts it.
    instancer->instanceAndUnParent = true;
    GameObject* loose = instancer->Instance();
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(loose->GetComponent<Engine::ParticleSystem>()->IsPlaying());

    instancer->InstanceSplited();
    // The result of this operation is looked up in the world, and the check takes the last
    // particle system in the list as the newest one. Another system created in between would break
    // it.
    auto* split = a.s.Ctx().world.FindObjectsOfType<Engine::ParticleSystem>().back();
    EXPECT_EQ(split->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(split->GetTransform().Position(), {1, 2, 3}), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(split->GetTransform().Rotation(), point->GetTransform().Rotation()), 0.0f,
                0.1f);

    // The weapon's object switched off: the animation's calls create nothing.
    weapon->SetActive(false);
    // The count is compared as well as the returned null, so an effect that was created but not
    // returned would be noticed.
    const int before = a.Count<Engine::ParticleSystem>();
    EXPECT_EQ(instancer->Instance(), nullptr);
    EXPECT_EQ(a.Count<Engine::ParticleSystem>(), before);

    // Broken content: a missing point is reported, not followed.
    weapon->SetActive(true);
    // The weapon is switched on again first, because an inactive weapon also yields null and would
    // hide the missing point. The log line proves that the null comes from the point this time.
    instancer->point = nullptr;
    EXPECT_EQ(instancer->Instance(), nullptr);
    EXPECT_TRUE(a.s.Ctx().log.Contains("point is not set"));
}

TEST(AnimationParticleInstancer, CreatesItsEffectOnStartWhenAsked) {
    Arena a(1);
    GameObject* weapon = a.s.Create("Weapon");
    GameObject* point = a.s.Create("Point", &weapon->GetTransform());
    auto* instancer = weapon->AddComponent<Weapons::AnimationParticleInstancer>();
    instancer->point = &point->GetTransform();
    // This template has no component to look for, so the new child under the point is the evidence
    // that one step created it.
    instancer->vfx = Template(R"({"name": "Glow"})");
    instancer->instanceAndDisableOnStart = true;
    a.s.Step();
    EXPECT_EQ(point->GetTransform().ChildCount(), 1);
}

// --- ballista

struct Ballista {
    Weapons::BalistaStation* station;
    Engine::Transform* spawn;

    // The spawn point is turned by 180 degrees, so its forward axis is -z, and an arrow flying
    // against it travels along +z into the row. At 50 units a second for 2 s it covers 100 units,
    // far past the station's radius of 20.
    Ballista(Arena& a, float damage, float cooldown) {
        GameObject* go = a.s.Create("Ballista");
        // The arrows fly against the spawn point's forward axis: the turned model shoots backwards.
        spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
        spawn->SetLocalPosition({0, 0, 1});
        spawn->SetLocalRotation(Quaternion::Euler(0, 180, 0));
        station = go->AddComponent<Weapons::BalistaStation>();
        station->SetDamage(damage);
        station->SetCooldown(cooldown);
        station->SetRadius(20.0f);
        station->bulletSpawnPoint = spawn;
        station->bulletFlyTime = 2.0f; // 50 units a second
        // The trigger is 2 units long, while the arrow advances 50 / 60, about 0.83 units a frame.
        // Its boxes in successive frames overlap, so it does not jump over a character. A much
        // faster or shorter arrow would lose that.
        station->arrow = Template(R"({"name": "Arrow", "components": [{"type": "BalistaArrowWeapon"},
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.3, 0.3, 2]}}]})");
    }
};

TEST(BalistaStation, AnArrowPiercesARowOfThreeAndKillsOnTheNextVolley) {
    Arena a(3);
    for (std::size_t i = 0; i < 3; ++i)
        a.Place(i, {0, 0, 6.0f + 2.0f * static_cast<float>(i)});
    // A hit of 0.6 leaves 1 - 0.6 = 0.4, and a second one brings the lives below zero, so two
    // volleys separate piercing from killing.
    Ballista ballista(a, 0.6f, 1.5f);
    // The station needs its drop-in finished before the level starts; half a second covers it, as
    // the height check confirms.
    a.s.Step(Second / 2); // dropped in
    EXPECT_NEAR(ballista.station->GetTransform().Position().y, 0.0f, 1e-4f);
    a.Start();
    // The wait is for the farthest character, at z = 10, so the arrow has already passed the two
    // in front. Exactly 0.4 for each then shows that it hit everyone once and was not stopped.
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a[2].lives < 1.0f; }));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(a[i].lives, 0.4f, 1e-5f) << i;
        EXPECT_TRUE(a[i].active) << i;
    }
    // The second volley's arrow kills all three the classic way.
    ASSERT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return !a[2].active; }));
    // Again the last of the row was awaited, so the nearer two must have died by now.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(a[i].GetGameObject().ActiveSelf()) << i;
    EXPECT_TRUE(a[0].particleSync->GetParticle("Flesh")->IsPlaying());
    // Every arrow is destroyed at the end of its flight.
    EXPECT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return a.Count<Weapons::BalistaArrowWeapon>() == 0; }));
}

// --- rocket launcher

struct RocketLauncher {
    Weapons::RocketGunWeapon* gun;

    // The small bomberRadius used by the first test keeps the landing point close to the launcher,
    // which fixes on which side of the blast each character stands.
    RocketLauncher(Arena& a, Vector3 position, float radius, float bomberRadius) {
        GameObject* go = a.s.Create("RocketLauncher");
        go->GetTransform().SetPosition(position);
        Engine::Transform* spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
        spawn->SetLocalPosition({0, 2, 0});
        gun = go->AddComponent<Weapons::RocketGunWeapon>();
        gun->SetDamage(1.0f);
        gun->SetCooldown(5.0f);
        gun->SetRadius(radius);
        gun->bomberRadius = bomberRadius;
        gun->bulletSpawnPoint = spawn;
        gun->bulletFlyTime = 0.5f;
        // The sphere collider starts disabled, so a flying rocket touches nobody; hits come from
        // the blast. The references are paths from the template's root, so renaming the root or
        // the child means changing them too.
        gun->bullet = Template(R"({"name": "Rocket", "components": [
            {"type": "RocketWeapon", "fields": {"sphere": "Rocket", "explosion": "Rocket/Explosion"}},
            {"type": "SphereCollider", "enabled": false, "fields": {"isTrigger": true, "radius": 3}}],
            "children": [{"name": "Explosion", "components": [{"type": "ParticleSystem",
                "fields": {"playOnAwake": false, "looping": false, "duration": 2}}]}]})");
    }
};

TEST(RocketGunWeapon, ARocketLandsNearTheLauncherAndThrowsEveryoneItsBlastTouches) {
    Arena a(2);
    CharacterController& right = a.Place(0, {2, 0, 0});
    CharacterController& left = a.Place(1, {-2, 0, 0});
    // The rocket lands within about 0.01 of the origin. Both characters are 2 units away, inside
    // the sphere's radius of 3, one on each side.
    RocketLauncher launcher(a, {0, 0, 0}, 10.0f, 0.01f);
    a.s.Step(Second / 2);
    a.Start();
    Weapons::RocketWeapon* rocket = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(
        10, [&] { return (rocket = a.s.Ctx().world.FindObjectOfType<Weapons::RocketWeapon>()); }));
    // The cooldown stands at its full value when the rocket appears, so the shot itself restarts
    // it.
    EXPECT_FLOAT_EQ(launcher.gun->RunningCooldown(), 5.0f);
    const Engine::NavMeshHit landing = launcher.gun->LastHit();
    ASSERT_TRUE(landing.hit);
    // The height is dropped from the comparison, since the search for ground is meant to limit the
    // horizontal distance.
    EXPECT_LT(Vector3::Distance({landing.position.x, 0, landing.position.z}, {0, 0, 0}), 0.1f);
    // Both are taken while the rocket exists. The explosion leaves its parent and outlives it, so
    // a plain pointer is enough here, while the rocket's object is destroyed during the test and
    // needs a handle that turns false.
    Engine::ParticleSystem* explosion = rocket->explosion.Get();
    Engine::Handle<GameObject> rocketObject(&rocket->GetGameObject());

    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !right.active && !left.active; }));
    EXPECT_EQ(explosion->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(explosion->IsPlaying());
    ExpectKnockedAway(right);
    ExpectKnockedAway(left);
    // Right of the blast: (17, 25, 17) × forward (0, 0, 1) with height 50; left: mirrored.
    ExpectPush(Arena::Thrown(a.s, right), {25, 50, 0});
    // The cross product gives (25, -17, 0). On the right the height is replaced by 50; mirrored, x
    // becomes -25 - 4 = -29 and the height 52. The bomb test below follows the same pattern.
    ExpectPush(Arena::Thrown(a.s, left), {-29, 52, 0});
    EXPECT_NEAR(right.rigidbody->AngularVelocity().Magnitude(), DeathEffects::Spin, 0.1f);
    // The rocket goes 0.25 s after its blast, the knocked-away characters 3 s after their death.
    EXPECT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return !rocketObject; }));
    // The rocket is already gone here, so the character's later deactivation must not depend on
    // it.
    EXPECT_TRUE(right.GetGameObject().ActiveSelf());
    EXPECT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return !right.GetGameObject().ActiveSelf(); }));
}

TEST(RocketGunWeapon, NoGroundWithinItsRadiusFiresNothingButRestartsTheCooldown) {
    Arena a(1);
    // The target stands 3.7 below the launcher, within its radius of 3.8, but the ground is 4.5 away
    // from every point of the launcher's disc.
    CharacterController& c = a.Place(0, {0, 0, 0});
    RocketLauncher launcher(a, {0, 4.5f, 0}, 3.8f, 0.5f);
    // The target is lifted after the launcher has settled at a height of 4.5, so the distances
    // below are measured from its final place: 4.5 - 0.8 = 3.7.
    a.s.Step(Second / 2);
    c.GetTransform().SetPosition({0, 0.8f, 0});
    c.agent->SetEnabled(false); // stands where it was put
    a.Start();
    // No rocket appears in this case, so the restarted cooldown is the sign that a shot was
    // attempted.
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return launcher.gun->RunningCooldown() > 0.0f; }));
    EXPECT_FLOAT_EQ(launcher.gun->RunningCooldown(), 5.0f);
    EXPECT_FALSE(launcher.gun->LastHit().hit);
    a.s.Step(Second);
    // A rocket would fly for 0.5 s and vanish 0.25 s after its blast, so one second could hide it
    // from this count. The untouched lives below cover that possibility.
    EXPECT_EQ(a.Count<Weapons::RocketWeapon>(), 0);
    EXPECT_FLOAT_EQ(c.lives, 1.0f);
}

// --- minigun

TEST(MiniGunTower, DropsInThenShootsBulletsThatKillTheClassicWay) {
    Arena a(1);
    CharacterController& c = a.Place(0, {0, 0, 6});
    GameObject* go = a.s.Create("MiniGun");
    GameObject* column = a.s.Create("Column", &go->GetTransform());
    Engine::Transform* spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
    spawn->SetLocalPosition({0, 1, 0.5f});
    auto* gun = go->AddComponent<Weapons::MiniGunTower>();
    // Two bullets are needed: 1 - 0.6 leaves 0.4, and the next one kills.
    gun->SetDamage(0.6f);
    gun->SetCooldown(0.5f);
    gun->SetRadius(15.0f);
    gun->bulletSpawnPoint = spawn;
    gun->column = column;
    gun->shootParticle = Effect(a.s, "Flash", *spawn);
    // The template holds just a name, which is what the test searches the world for. The damage is
    // therefore not part of the bullet's content.
    gun->bullet = Template(R"({"name": "Bullet"})");

    a.s.Step(); // the drop-in's first frame: from nothing, 15 units up
    // The drop-in takes 0.25 s, or 15 frames, so one frame moves it by 1/15: the scale grows from
    // 0 to 1/15 and the height falls from 15 to 14.
    EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.0f / 15.0f, 1e-4f);
    EXPECT_NEAR(go->GetTransform().Position().y, 14.0f, 1e-4f);
    // The column shows during the drop-in and is hidden once the tower stands, as the check after
    // it expects.
    EXPECT_TRUE(column->ActiveSelf());
    // These 15 frames make 16 in all, one more than the drop-in lasts.
    a.s.Step(Second / 4);
    EXPECT_NEAR(go->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(go->GetTransform().LocalScale(), Vector3::One());
    EXPECT_FALSE(column->ActiveSelf());

    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return a.s.Ctx().world.Find("Bullet"); }));
    EXPECT_TRUE(gun->shootParticle->IsPlaying());
    EXPECT_FLOAT_EQ(c.lives, 1.0f) << "the bullet is still on its way";
    ASSERT_TRUE(a.s.UpdateUntil(10, [&] { return c.lives < 1.0f; }));
    EXPECT_NEAR(c.lives, 0.4f, 1e-5f);
    // The bullet is removed when it hits. The next one cannot be mistaken for it, because the
    // cooldown of 0.5 s is 30 frames and the wait above ends within 10.
    EXPECT_FALSE(a.s.Ctx().world.Find("Bullet"));
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return !c.active; }));
    EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
}

// --- bomber

TEST(BomberStation, ItsAnimationThrowsABombAheadOfTheTargetWhoseBlastThrowsBothSidesApart) {
    Arena a(2);
    // The target walks along +x, so the bomb lands 1 to 3 units on its right: it is left of the blast.
    CharacterController& target = a.Place(0, {0, 0, 0}, Vector3::Right());
    // A bomb at x from 1 to 3 is 1 to 3 units from the target and 1.5 to 3.5 from this character.
    // Both stay under the sphere's radius of 4 wherever in that range it falls, and they are
    // always on opposite sides.
    CharacterController& beyond = a.Place(1, {4.5f, 0, 0});
    GameObject* go = a.s.Create("Bomber");
    go->GetTransform().SetPosition({0, 0, -8});
    Engine::Transform* spawn = &a.s.Create("Spawn", &go->GetTransform())->GetTransform();
    spawn->SetLocalPosition({0, 2, 0});
    auto* animator = go->AddComponent<Engine::Animator>();
    // Here the trigger and the event method share a name: the station sets the trigger, and the
    // clip's event then calls Shoot, which throws the bomb. Without the controller no bomb would
    // appear.
    ASSERT_TRUE(animator->SetController(FiringController("Shoot", 0.1f, "Shoot")));
    auto* bomber = go->AddComponent<Weapons::BomberStation>();
    bomber->SetDamage(1.0f);
    // Ten seconds is longer than the waits for the throw and the blast together, so a second bomb
    // cannot disturb the checks.
    bomber->SetCooldown(10.0f);
    bomber->SetRadius(15.0f);
    bomber->bulletSpawnPoint = spawn;
    bomber->bomberAnimator = animator;
    bomber->bulletFlyTime = 0.5f;
    bomber->bombFlyHeight = 3.0f;
    bomber->bombLandDistance = 2.0f;
    // As with the rocket, the collider is disabled during the flight, and the model and the
    // explosion are separate children so that one can be hidden while the other plays.
    bomber->bomb = Template(R"({"name": "Bomb", "components": [
        {"type": "BombersBomb", "fields": {"collider": "Bomb", "Renderer": "Bomb/Model", "explosion": "Bomb/Explosion"}},
        {"type": "SphereCollider", "enabled": false, "fields": {"isTrigger": true, "radius": 4}}],
        "children": [{"name": "Model"}, {"name": "Explosion", "components": [{"type": "ParticleSystem",
            "fields": {"playOnAwake": false, "looping": false, "duration": 2}}]}]})");
    a.s.Step();
    a.Start();

    Weapons::BombersBomb* bomb = nullptr;
    ASSERT_TRUE(a.s.UpdateUntil(
        Second, [&] { return (bomb = a.s.Ctx().world.FindObjectOfType<Weapons::BombersBomb>()); }));
    // At the start the target is 8 units from the bomber and the other about 9.2, both within its
    // radius of 15. The chosen one is remembered between the start of the animation and the throw.
    EXPECT_EQ(bomber->RememberedCharacter().Get(), &target);
    // The landing point lies to the side, yet the bomb keeps facing +z and is not turned towards
    // it.
    EXPECT_NEAR(Vector3::Angle(bomb->GetTransform().Forward(), Vector3::Forward()), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(bomb->damage, 1.0f);
    // The model is a child of the bomb and may be read until the bomb is destroyed shortly after
    // the blast. The explosion is detached and stays, and the handle reports when the bomb's
    // object goes.
    GameObject* model = bomb->renderer.Get();
    Engine::ParticleSystem* explosion = bomb->explosion.Get();
    Engine::Handle<GameObject> bombObject(&bomb->GetGameObject());

    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return !target.active && !beyond.active; }));
    // The model is hidden at once, while the bomb's object lingers for a moment after the blast.
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(explosion->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(explosion->IsPlaying());
    ExpectKnockedAway(target);
    ExpectKnockedAway(beyond);
    // Left of the blast, facing +x: (0, 17, −25) mirrored to (−4, 52, −25); right, facing +z: (25, 50, 0).
    ExpectPush(Arena::Thrown(a.s, target), {-4, 52, -25});
    // The push depends on the facing as well as the side: forward (0, 0, 1) gives (25, -17, 0)
    // before the height is set, while the target's forward (1, 0, 0) gives (0, 17, -25).
    ExpectPush(Arena::Thrown(a.s, beyond), {25, 50, 0});
    EXPECT_TRUE(a.s.UpdateUntil(Second / 4, [&] { return !bombObject; }));
}

// --- killers gone by the damage tick

TEST(DeathEffects, ACallbackStillKillsOnceItsWeaponOrProjectileIsGone) {
    // Each case adds one kind of killer to a bare object and reports a single hit through its
    // collision callback. The queued request carries what to do on death, and that must still work
    // after the killer is destroyed. The flag picks which of the two deaths is expected.
    struct Case {
        const char* killer;
        std::function<void(GameObject&, CharacterController&)> hit;
        bool knockedAway;
    } cases[] = {
        {"knife",
         [](GameObject& go, CharacterController& c) {
             // No damage is set here or for the cannon shot, so both rely on the component's
             // default being enough for the 0.5 lives given below.
             go.AddComponent<Weapons::KnifeController>()->OnTriggerEnter(
                 *c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         false},
        {"arrow",
         [](GameObject& go, CharacterController& c) {
             auto* arrow = go.AddComponent<Weapons::BalistaArrowWeapon>();
             arrow->damage = 1.0f;
             arrow->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         false},
        {"cannon shot",
         [](GameObject& go, CharacterController& c) {
             go.AddComponent<Weapons::CannonShoot>()->OnParticleCollision(c.GetGameObject());
         },
         false},
        {"rocket",
         [](GameObject& go, CharacterController& c) {
             auto* sphere = go.AddComponent<Engine::SphereCollider>();
             auto* rocket = go.AddComponent<Weapons::RocketWeapon>();
             // There is no template to resolve references, so the sphere is assigned by hand
             // before the hit is reported. The flight and the landing are skipped altogether.
             rocket->sphere = sphere;
             rocket->damage = 1.0f;
             rocket->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         true},
        {"bomb",
         [](GameObject& go, CharacterController& c) {
             auto* sphere = go.AddComponent<Engine::SphereCollider>();
             auto* bomb = go.AddComponent<Weapons::BombersBomb>();
             // The model and the explosion stay unset, since the case exercises the hit and not
             // the blast itself.
             bomb->collider = sphere;
             bomb->damage = 1.0f;
             bomb->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.killer);
        Arena a(1);
        CharacterController& c = a.Place(0, {0, 0, 0});
        c.lives = 0.5f;
        GameObject* killer = a.s.Create(k.killer);
        // The character stands to the right of this place, where a blast that could still be
        // measured would push it by (25, 50, 0). The expected mirrored push therefore proves that
        // the position is no longer used.
        killer->GetTransform().SetPosition({-5, 0, 0});
        k.hit(*killer, c);
        // The hit must be waiting, not yet applied, or destroying the killer next would prove
        // nothing.
        ASSERT_EQ(c.QueuedRequests(), 1u);
        a.s.Ctx().Destroy(killer);
        a.s.Step(); // freed before the level (and its damage tick) runs
        a.Start();
        a.s.Step();
        EXPECT_FALSE(c.active);
        if (k.knockedAway) {
            ExpectKnockedAway(c);
            // No blast left to measure: the mirrored push.
            ExpectPush(Arena::Thrown(a.s, c), {-29, 52, 0});
        } else {
            EXPECT_FALSE(c.GetGameObject().ActiveSelf());
            EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
        }
    }
}

} // namespace
