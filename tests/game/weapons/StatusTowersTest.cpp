// Checks the status-effect towers in tiny arenas: the ice shard's zero hit, its four poison hits a
// second apart and its freeze, each once (a second poison of the same source while one runs is
// ignored, a character once frozen is never frozen again), and its poison deaths after the shard is
// gone; the scorpion's six quick poison hits; the stun that stops a character for 2 s, resuming only
// characters still alive and active, with one release per touch.
#include "WeaponArena.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/Freezer.h"
#include "game/weapons/FreezeBullet.h"
#include "game/weapons/FreezeTower.h"
#include "game/weapons/ScorpionBullet.h"
#include "game/weapons/ScorpionTower.h"
#include "game/weapons/StunBullet.h"
#include "game/weapons/StunTower.h"

#include <gtest/gtest.h>

namespace {

using namespace WeaponTest;
using Engine::GameObject;

constexpr int Second = 60;

void Hold(Arena& a) {
    for (CharacterController* c : a.crowd.characters)
        if (Engine::NavMeshAgent* agent = c->agent.Get()) agent->speed = 0.0f;
}

// Dresses the character for status effects: a poison, a freezer and the effects the towers play.
CharacterController& Victim(Arena& a, std::size_t i, Vector3 at, float lives) {
    CharacterController& c = a.Place(i, at);
    c.lives = lives;
    Engine::GameObject& go = c.GetGameObject();
    c.poison = go.AddComponent<CharactersLogic::CharacterPoison>();
    c.freezer = go.AddComponent<CharactersLogic::Freezer>();
    for (const char* name : {"freeze", "poison", "stun", "BodyCut"})
        c.particleSync->particles.push_back({name, Effect(a.s, name, c.GetTransform())});
    return c;
}

template <typename Tower>
Tower& BulletTower(Arena& a, const std::string& bullet, float damage, float cooldown) {
    GameObject* go = a.s.Create("Tower");
    auto* tower = go->AddComponent<Tower>();
    GameObject* spawn = a.s.Create("Spawn", &go->GetTransform());
    spawn->GetTransform().SetLocalPosition({0, 1, 0});
    tower->bulletSpawnPoint = &spawn->GetTransform();
    tower->bulletFlyTime = 0.2f;
    tower->SetDamage(damage);
    tower->SetCooldown(cooldown);
    tower->SetRadius(15.0f);
    tower->bullet =
        Template(R"({"name": "Bullet", "layer": "Weapon", "components": [{"type": ")" + bullet +
                 R"("}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.6}}]})");
    return *tower;
}

TEST(FreezeTower, AShardPoisonsFourTimesASecondApartAndFreezesOnce) {
    Arena a(1);
    CharacterController& c = Victim(a, 0, {3, 0, 0}, 10.0f);
    Hold(a);
    auto& tower = BulletTower<Weapons::FreezeTower>(a, "FreezeBullet", 1.5f, 100.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return c.poison->IsPoisoned("Icetower"); }));
    EXPECT_TRUE(c.freezer->IsFreezed());
    EXPECT_TRUE(tower.AdditionalFilter(c));
    EXPECT_TRUE(c.particleSync->GetParticle("freeze")->IsPlaying());
    // Four hits of 1.5, one a second: 10 → 4 after about 3 s, and then no more.
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return c.lives <= 4.0f + 1e-4f; }));
    a.s.Step(3 * Second);
    EXPECT_NEAR(c.lives, 4.0f, 1e-4f);
    EXPECT_FALSE(c.poison->IsPoisoned("Icetower"));
}

TEST(FreezeBullet, ASecondShardWhileThePoisonRunsIsIgnoredAndNeverFreezesAgain) {
    Arena a(1);
    CharacterController& c = Victim(a, 0, {0, 0, 0}, 100.0f);
    Hold(a);
    a.Start();
    a.s.Step();
    auto shard = [&](float damage) {
        GameObject* go = a.s.Create("Shard");
        auto* b = go->AddComponent<Weapons::FreezeBullet>();
        b->damage = damage;
        return b;
    };
    Engine::Collider& body = *c.GetGameObject().GetComponent<Engine::CapsuleCollider>();
    shard(1.0f)->OnTriggerEnter(body);
    const float speed = c.agent->speed;
    shard(50.0f)->OnTriggerEnter(body);
    ASSERT_EQ(c.poison->Poisons().size(), 1u);
    EXPECT_FLOAT_EQ(c.poison->Poisons().front().damage, 1.0f);
    EXPECT_FLOAT_EQ(c.agent->speed, speed) << "frozen twice";
    a.s.Step(5 * Second);
    EXPECT_NEAR(c.lives, 96.0f, 1e-4f);
}

TEST(FreezeBullet, ThePoisonStillKillsOnceTheShardIsGone) {
    Arena a(1);
    CharacterController& c = Victim(a, 0, {0, 0, 0}, 2.5f);
    Hold(a);
    a.Start();
    a.s.Step();
    GameObject* go = a.s.Create("Shard");
    auto* b = go->AddComponent<Weapons::FreezeBullet>();
    b->damage = 1.0f;
    b->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
    a.s.Ctx().Destroy(go);
    ASSERT_TRUE(a.s.UpdateUntil(5 * Second, [&] { return !c.active; }));
    // The classic death: deactivated at once, the flesh effect played.
    EXPECT_FALSE(c.GetGameObject().ActiveSelf());
    EXPECT_TRUE(c.particleSync->GetParticle("Flesh")->IsPlaying());
}

TEST(ScorpionTower, AStingPoisonsSixTimesAQuarterSecondApart) {
    Arena a(1);
    CharacterController& c = Victim(a, 0, {3, 0, 0}, 10.0f);
    Hold(a);
    auto& tower = BulletTower<Weapons::ScorpionTower>(a, "ScorpionBullet", 1.0f, 100.0f);
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return c.poison->IsPoisoned("Scorpion"); }));
    EXPECT_TRUE(tower.AdditionalFilter(c));
    EXPECT_TRUE(c.freezer->IsFreezed());
    EXPECT_TRUE(c.particleSync->GetParticle("BodyCut")->IsPlaying());
    // Six hits of 1 in about 1.5 s.
    ASSERT_TRUE(a.s.UpdateUntil(3 * Second, [&] { return c.lives <= 4.0f + 1e-4f; }));
    a.s.Step(2 * Second);
    EXPECT_NEAR(c.lives, 4.0f, 1e-4f);
}

TEST(StunBullet, StopsForTwoSecondsAndResumesOnlyLiveActiveCharacters) {
    Arena a(3);
    CharacterController& plain = Victim(a, 0, {0, 0, 0}, 10.0f);
    CharacterController& killed = Victim(a, 1, {0, 0, 2}, 1.0f);
    CharacterController& twice = Victim(a, 2, {0, 0, 4}, 10.0f);
    a.Start();
    a.s.Step(Second + 2); // walking
    auto shell = [&](float damage) {
        GameObject* go = a.s.Create("Shell");
        auto* b = go->AddComponent<Weapons::StunBullet>();
        b->damage = damage;
        return b;
    };
    auto touch = [&](Weapons::StunBullet* b, CharacterController& c) {
        b->OnTriggerEnter(*c.GetGameObject().GetComponent<Engine::CapsuleCollider>());
    };
    touch(shell(1.0f), plain);
    touch(shell(5.0f), killed);
    touch(shell(1.0f), twice);
    for (CharacterController* c : {&plain, &killed, &twice}) {
        EXPECT_FALSE(c->agent->Enabled());
        EXPECT_TRUE(c->particleSync->GetParticle("stun")->IsPlaying());
    }
    a.s.Step(Second);
    touch(shell(1.0f), twice); // a second touch 1 s later: its own release 2 s after it
    a.s.Step(Second + 2);
    EXPECT_TRUE(plain.agent->Enabled());
    EXPECT_FALSE(plain.particleSync->GetParticle("stun")->IsEmitting());
    // The first release already resumes the twice-touched one; the second comes a second later.
    EXPECT_TRUE(twice.agent->Enabled());
    EXPECT_FALSE(killed.active);
    EXPECT_FALSE(killed.agent && killed.agent->Enabled()) << "a dead character walks on";
    EXPECT_FLOAT_EQ(plain.lives, 9.0f);
}

TEST(StunTower, AShellExplodesAtTheTargetGrowingItsBlastThreefold) {
    Arena a(2);
    CharacterController& target = Victim(a, 0, {4, 0, 0}, 10.0f);
    // Beside the target and out of the tower's reach: only the blast touches it.
    CharacterController& beside = Victim(a, 1, {4.5f, 0, 1.2f}, 10.0f);
    Hold(a);
    auto& tower = BulletTower<Weapons::StunTower>(a, "StunBullet", 1.0f, 100.0f);
    tower.SetRadius(4.5f);
    tower.bullet = Template(R"({"name": "Shell", "layer": "Weapon", "components": [{"type": "StunBullet"},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.3}}]})");
    a.Start();
    ASSERT_TRUE(a.s.UpdateUntil(2 * Second, [&] { return beside.lives < 10.0f && target.lives < 10.0f; }));
    EXPECT_FLOAT_EQ(target.lives, 9.0f);
    EXPECT_FLOAT_EQ(beside.lives, 9.0f);
    EXPECT_FALSE(beside.agent->Enabled());
    EXPECT_TRUE(a.s.UpdateUntil(Second / 2, [&] { return a.Count<Weapons::StunBullet>() == 0; }));
}

} // namespace
