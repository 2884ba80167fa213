// Checks the six skill effects on a fixture level, each begun where a ground tap would land it: the
// zap's lives and its electric death, the meteor's reach at the edge of its radius and its throw, the
// freeze's slow and hit, the hex's death whatever the lives with the creature left behind, the totem
// set down, and the boost given to every weapon column at the throw.

#include "SkillFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Freezer.h"
#include "game/skills/SkillBoost.h"
#include "game/skills/SkillHex.h"
#include "game/skills/SkillHexedLamb.h"
#include "game/skills/SkillMeteor.h"
#include "game/skills/SkillTotem.h"
#include "game/skills/SkillZap.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/TotemWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace SkillTest {
namespace {

using CharactersLogic::CharacterController;
using CharactersLogic::CharacterFamily;

// Copies the effect template beside the camera and flies it to `at` in `castTime` seconds.
// `setup` sets what a template file would name (other templates) before the flight.
Skills::SkillBehaviour* Fire(Level& l, const std::shared_ptr<const Engine::ObjectTemplate>& effect,
                             Vector3 at, float castTime = 0.5f,
                             const std::function<void(Skills::SkillBehaviour&)>& setup = nullptr) {
    // The copy starts well away from the target, so with a positive `castTime` the effect has a
    // real distance to cover before it lands.
    Engine::GameObject* root =
        l.ctx.assets.Instantiate(*effect, {10, 20, -20}, Engine::Quaternion::Identity());
    EXPECT_TRUE(root);
    // A failed EXPECT lets the test go on, so a missing root has to leave here before it is
    // dereferenced. The caller then fails at its own waits instead of crashing.
    if (!root) return nullptr;
    // The search covers the root and its children, because the templates below put the behaviour
    // on either: SkillHex and SkillTotem sit on the root, SkillZap and SkillMeteor on a child.
    auto* behaviour = root->GetComponentInChildren<Skills::SkillBehaviour>(true);
    EXPECT_TRUE(behaviour);
    // `setup` must come before Begin, since an effect may already need its templates when the
    // throw starts, and with a `castTime` of 0 there is no flight left in which to set them.
    if (behaviour && setup) setup(*behaviour);
    if (behaviour) behaviour->Begin(at, castTime);
    return behaviour;
}

// A character of the arena with the "Tesla" and "TeslaLightning" effects the zap needs.
CharacterController& Dress(Level& l, std::size_t i, Vector3 at, float lives,
                           CharacterFamily family = CharacterFamily::Robot) {
    // Call this before Level::Begin, so that the lives and both particle entries are in place when
    // the first step runs.
    CharacterController& c = l.a.Place(i, at, Vector3::Forward(), family);
    c.lives = lives;
    auto* sync = c.particleSync.Get();
    // Both effects are created as children of the character. The tests rely on that parent: a
    // shock without one was detached by the electric death, and a shock that still has one was
    // not.
    for (const char* name : {"Tesla", "TeslaLightning"})
        sync->particles.push_back({name, WeaponTest::Effect(l.a.s, name, c.GetTransform())});
    return c;
}

// The behaviour sits on a child, so the root keeps the name "Zap" and a failed search for that
// name shows that the whole effect is gone. The trigger of radius 2 covers a character standing at
// the landing point.
std::shared_ptr<const Engine::ObjectTemplate> ZapTemplate() {
    return WeaponTest::Template(R"({"name": "Zap", "children": [{"name": "Bolt", "components": [
        {"type": "SkillZap"}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}}]}]})");
}

// One robot takes two zaps. The first brings it from 4 lives to 1 and leaves it active; the second
// finds it on its last life and kills it.
TEST(SkillZapEffect, LeavesOneLifeThenKillsWithTheElectricDeath) {
    Level l;
    CharacterController& robot = Dress(l, 0, {0, 0, 0}, 4.0f);
    l.Begin();
    l.StartLevel();
    Fire(l, ZapTemplate(), {0, 0, 0});
    // The flight takes 0.5 s, or 30 steps at 60 a second, so a limit of 60 steps leaves room for
    // the landing and the hit.
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return robot.lives <= 1.0f; }));
    EXPECT_FLOAT_EQ(robot.lives, 1.0f);
    EXPECT_TRUE(robot.active);
    // The whole effect is gone 1.25 s after its flight began.
    ASSERT_TRUE(l.a.s.UpdateUntil(2 * Second, [&] { return !l.ctx.world.Find("Zap"); }));

    // This zap is thrown after the first effect has left the world, so the kill below can't be a
    // late hit of the first one.
    Fire(l, ZapTemplate(), {0, 0, 0});
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return !robot.active; }));
    EXPECT_FALSE(robot.agent.IsAlive()) << "the electric death takes the agent";
    EXPECT_TRUE(robot.particleSync->GetParticle("TeslaLightning")->IsPlaying());
    // The character's particle list still finds the shock by name after it has been detached, so
    // its parent can be read here.
    Engine::ParticleSystem* shock = robot.particleSync->GetParticle("Tesla");
    ASSERT_TRUE(shock);
    EXPECT_EQ(shock->GetTransform().Parent(), nullptr) << "the shock is left in the world";
}

// The duck starts on its last life, so one zap kills it, and the family decides which death plays.
// Lightning that stays silent and a shock still parented to the duck show that the electric death
// did not run.
TEST(SkillZapEffect, ADuckDiesTheClassicWay) {
    Level l;
    CharacterController& duck = Dress(l, 0, {0, 0, 0}, 1.0f, CharacterFamily::Duck);
    l.Begin();
    l.StartLevel();
    Fire(l, ZapTemplate(), {0, 0, 0});
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return !duck.active; }));
    EXPECT_FALSE(duck.particleSync->GetParticle("TeslaLightning")->IsPlaying());
    EXPECT_NE(duck.particleSync->GetParticle("Tesla")->GetTransform().Parent(), nullptr);
}

// The trigger's radius is 0.1, far too small to touch the victims in these tests, so their deaths
// have to come from `smashImpulseRadius`. std::to_string writes 4.0f as "4.000000", which is a
// valid JSON number.
std::shared_ptr<const Engine::ObjectTemplate> MeteorTemplate(float radius) {
    return WeaponTest::Template(R"({"name": "Meteor", "children": [{"name": "Blast", "components": [
        {"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false, "duration": 1}},
        {"type": "SkillMeteor", "fields": {"smashImpulseRadius": )" +
                                std::to_string(radius) + R"(, "smashImpulseMultiplayer": 1,
         "explosion": "Meteor/Blast"}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]}]})");
}

TEST(SkillMeteorEffect, ReachesTheEdgeOfItsRadiusAndThrowsTheKilledAway) {
    // The characters' capsules have a radius of 0.5: one overlaps the blast's edge by 0.1, the
    // other stays 0.1 clear of it.
    constexpr float Radius = 4.0f;
    // Three characters: one just inside the edge (4.4 - 0.5 = 3.9, under 4), one just outside it
    // (4.6 - 0.5 = 4.1) and one well inside on the negative x side.
    Level l({.characters = 3});
    CharacterController& edge = l.a.Place(0, {Radius + 0.4f, 0, 0});
    CharacterController& clear = l.a.Place(1, {0, 0, Radius + 0.6f});
    CharacterController& left = l.a.Place(2, {-2, 0, 0});
    l.Begin();
    l.StartLevel();
    Fire(l, MeteorTemplate(Radius), {0, 0, 0});
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return !edge.active && !left.active; }));
    WeaponTest::ExpectKnockedAway(edge);
    WeaponTest::ExpectKnockedAway(left);
    // Half a second more gives a late or too wide blast time to reach the clear character, and the
    // meteor's root time to be removed.
    l.a.s.Step(Second / 2);
    EXPECT_TRUE(clear.active);
    EXPECT_FLOAT_EQ(clear.lives, 1.0f);
    // "Blast" is a child of "Meteor" in the template. Finding it after the root has gone means it
    // was detached first, since a child is destroyed with its parent.
    EXPECT_FALSE(l.ctx.world.Find("Meteor")) << "the body is gone, the blast stays";
    EXPECT_TRUE(l.ctx.world.Find("Blast"));
}

TEST(SkillMeteorEffect, VictimsLeftOfTheImpactAreThrownTheOtherWay) {
    for (const bool onLeft : {false, true}) {
        // The level is built anew for both sides, because the victim of the first throw is dead.
        Level l({.characters = 1});
        CharacterController& c = l.a.Place(0, {onLeft ? -1.0f : 1.0f, 0, 0});
        l.Begin();
        l.StartLevel();
        // A cast time of 0 leaves no flight, so the throw can be measured straight after the
        // impact. A victim at x = -1 counts as left of it and one at x = 1 does not.
        Fire(l, MeteorTemplate(3.0f), {0, 0, 0}, 0.0f);
        const Vector3 thrown = WeaponTest::Arena::Thrown(l.a.s, c);
        WeaponTest::ExpectPush(thrown, Weapons::DeathEffects::KnockAwayPush(Vector3::Forward(), onLeft));
    }
}

TEST(SkillFreezeEffect, SlowsAndHitsEveryoneInItsRadius) {
    // The pairs stand on both sides of a step in damage: at level index 99 the hit takes half of
    // the single life, at 100 it takes all of it. A `lives` of 0 marks the case where the
    // character must die.
    for (const auto& [index, lives] : {std::pair{99, 0.5f}, std::pair{100, 0.0f}}) {
        Level l({.levelIndex = index, .characters = 1});
        CharacterController& c = l.a.Place(0, {1, 0, 1});
        auto* freezer = c.GetGameObject().AddComponent<CharactersLogic::Freezer>();
        // The character's own handle must be set as well as the component added, so that code
        // going through the character reaches this freezer.
        c.freezer = freezer;
        l.Begin();
        l.StartLevel();
        Fire(l, WeaponTest::Template(R"({"name": "Freeze", "children": [{"name": "Blast", "components": [
            {"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false, "duration": 1}},
            {"type": "SkillFreeze", "fields": {"radius": 3, "explosion": "Freeze/Blast"}},
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]}]})"),
             {0, 0, 0});
        ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return freezer->IsFreezed(); }))
            << "level index " << index;
        // The wait above ends on the slow alone. A few more steps keep the check of the hit from
        // depending on both arriving in the same frame.
        l.a.s.Step(5);
        if (lives > 0.0f) {
            EXPECT_FLOAT_EQ(c.lives, lives) << "level index " << index;
        } else {
            EXPECT_FALSE(c.active) << "level index " << index;
        }
    }
}

TEST(SkillHexEffect, KillsWhateverTheLivesAndLeavesACreatureThatFadesAway) {
    Level l({.characters = 2});
    CharacterController& strong = l.a.Place(0, {1, 0, 0});
    // Fifty lives rule out ordinary damage as the cause of death. The second character, 20 units
    // away with a radius of 3, shows that the hex does not reach everyone.
    strong.lives = 50.0f;
    CharacterController& far = l.a.Place(1, {0, 0, 20});
    l.Begin();
    l.StartLevel();
    Fire(l,
         WeaponTest::Template(R"({"name": "Hex", "components": [{"type": "SkillHex", "fields": {"radius": 3}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]})"),
         {0, 0, 0}, 0.5f, [](Skills::SkillBehaviour& b) {
             // The cast is to a reference, so a template with another behaviour throws
             // std::bad_cast and fails the test instead of writing through a wrong pointer.
             auto& hex = dynamic_cast<Skills::SkillHex&>(b);
             hex.hexObject =
                 WeaponTest::Template(R"({"name": "Lamb", "components": [{"type": "SkillHexedLamb"}]})");
             hex.hexPuddle = WeaponTest::Template(R"({"name": "Puddle"})");
         });
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return !strong.active; }));
    EXPECT_TRUE(far.active);
    // One victim leaves one creature; the character out of reach must not add a second.
    EXPECT_EQ(l.a.Count<Skills::SkillHexedLamb>(), 1);
    EXPECT_TRUE(l.ctx.world.Find("Puddle"));
    l.a.s.Step(Second / 2);
    EXPECT_FALSE(l.ctx.world.Find("Hex"));
    // It walks off sideways and is gone once faded, 7.5 s after it appeared.
    Engine::GameObject* lamb = l.ctx.world.Find("Lamb");
    ASSERT_TRUE(lamb);
    // The absolute value accepts both directions along x, so the test does not fix which side the
    // creature walks to.
    EXPECT_NEAR(std::fabs(lamb->GetTransform().Forward().x), 1.0f, 1e-3f);
    EXPECT_TRUE(l.a.s.UpdateUntil(8 * Second, [&] { return l.a.Count<Skills::SkillHexedLamb>() == 0; }));
}

TEST(SkillHexEffect, TheCreatureFadesThroughItsOwnCopyOfTheTransparentMaterial) {
    Level l;
    l.Begin();
    Engine::GameObject* lamb = l.a.s.Create("Lamb");
    auto* body = l.a.s.Create("Body", &lamb->GetTransform())->AddComponent<Engine::MeshRenderer>();
    // Body and head share this one material while the eye gets another. That lets the test tell
    // parts that must fade from a part that must stay as it is.
    auto opaque = std::make_shared<Engine::Material>("Wool");
    body->SetSharedMaterial(opaque);
    auto* head = l.a.s.Create("Head", &lamb->GetTransform())->AddComponent<Engine::MeshRenderer>();
    head->SetSharedMaterial(opaque);
    auto* eye = l.a.s.Create("Eye", &lamb->GetTransform())->AddComponent<Engine::MeshRenderer>();
    auto black = std::make_shared<Engine::Material>("Eye");
    eye->SetSharedMaterial(black);
    auto transparent = std::make_shared<Engine::Material>("WoolFade");
    // The colour is unlike a plain white, so finding red at 0.9 on the fading material later shows
    // that it was copied from this one. The alpha of 1 is the value that must survive on the
    // shared original.
    transparent->SetColor({0.9f, 0.8f, 0.7f, 1.0f});
    auto* hexed = lamb->AddComponent<Skills::SkillHexedLamb>();
    // The body is the one renderer named here. The head has to be found by its material, which the
    // check on it below relies on.
    hexed->renderer = body;
    hexed->transparentMat = transparent;
    // The creature destroys itself at the end, so its life is followed through a handle, which
    // turns empty, and not through the raw pointer.
    const Engine::Handle<Engine::GameObject> handle(lamb);

    // This stops five steps short of the fade, to catch the material while it must still be the
    // opaque one.
    l.a.s.Step(static_cast<int>(Skills::SkillHexedLamb::FadeDelay * Second) - 5);
    EXPECT_EQ(body->GetSharedMaterial(), opaque) << "opaque until the fade begins";
    // Five steps reach the start of the fade and fifteen more, a quarter of a second, go into it.
    // The wide alpha limits below allow for a few frames either way.
    l.a.s.Step(Second / 4 + 5);
    ASSERT_TRUE(handle);
    const std::shared_ptr<Engine::Material> fading = body->GetSharedMaterial();
    ASSERT_NE(fading, opaque);
    ASSERT_NE(fading, transparent) << "the shared transparent material is never faded itself";
    EXPECT_GT(fading->GetColor().a, 0.05f) << "half way through the fade";
    EXPECT_LT(fading->GetColor().a, 0.95f) << "half way through the fade";
    EXPECT_FLOAT_EQ(fading->GetColor().r, 0.9f);
    EXPECT_FLOAT_EQ(transparent->GetColor().a, 1.0f);
    // Comparing pointers shows that head and body share a single copy, so one change of alpha
    // fades both.
    EXPECT_EQ(head->GetSharedMaterial(), fading) << "the parts of the same wool fade with the body";
    EXPECT_EQ(eye->GetSharedMaterial(), black);
    ASSERT_TRUE(l.a.s.UpdateUntil(Second / 2, [&] { return !handle; }));
}

TEST(SkillTotemEffect, SetsTheTotemWeaponDownWhereItLands) {
    Level l;
    l.Begin();
    Fire(l, WeaponTest::Template(R"({"name": "TotemSkill", "components": [{"type": "SkillTotem"}]})"),
         {2, 0, 3}, 0.5f, [](Skills::SkillBehaviour& b) {
             dynamic_cast<Skills::SkillTotem&>(b).totemTemplate = WeaponTest::Template(
                 R"({"name": "DefendingTotem", "components": [{"type": "TotemWeapon"}]})");
         });
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return l.a.Count<Weapons::TotemWeapon>() == 1; }));
    // One more step lets the effect's root leave the world after the totem has appeared.
    l.a.s.Step();
    EXPECT_FALSE(l.ctx.world.Find("TotemSkill"));
    const Vector3 at = l.ctx.world.Find("DefendingTotem")->GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, 3.0f, 1e-3f);
}

TEST(SkillBoostEffect, BoostsEveryColumnAtTheThrowBeforeItLands) {
    Level l;
    std::vector<Weapons::WeaponsControl::WeaponsManager*> stands;
    for (const char* name : {"Stand1", "Stand2"})
        stands.push_back(l.a.s.Create(name)->AddComponent<Weapons::WeaponsControl::WeaponsManager>());
    l.a.s.Create("WeaponController")->AddComponent<Weapons::WeaponsControl::WeaponController>();
    l.Begin();
    Fire(l, WeaponTest::Template(R"({"name": "Boost", "children": [{"name": "Bolt",
        "components": [{"type": "SkillBoost"}]}]})"),
         {0, 0, 0}, 1.0f);
    // One step is a sixtieth of a second into a flight of a full second, so a boost seen now can't
    // have come from the landing.
    l.a.s.Step();
    ASSERT_TRUE(l.ctx.world.Find("Boost")) << "still flying";
    for (auto* stand : stands)
        EXPECT_TRUE(stand->WasBoosted()) << stand->GetGameObject().Name();
}

} // namespace
} // namespace SkillTest

namespace SkillTest {
namespace {

// Every skill of the bar fired as a player would: a tap on its button, then a tap on the ground by a
// character; each spends its one use, sends its "usedSkills" event and its effect lands.
TEST(SkillBarEndToEnd, EachSkillFiresThroughPointerEvents) {
    Level l({.characters = 6});
    const std::pair<const char*, std::string> skills[] = {
        {"freeze", R"({"type": "SkillFreeze", "fields": {"radius": 2}})"},
        {"hex", R"({"type": "SkillHex", "fields": {"radius": 2}})"},
        {"meteor", R"({"type": "SkillMeteor", "fields": {"smashImpulseRadius": 2}})"},
        {"totem", R"({"type": "SkillTotem"})"},
        {"boost", R"({"type": "SkillBoost"})"},
        {"zap", R"({"type": "SkillZap"})"},
    };
    std::vector<SkillButton*> buttons;
    for (const auto& [skill, behaviour] : skills) {
        // The count of 1 gives each button a single use, so a spent skill reads as 0. The buttons
        // must be added before Begin, while the bar is still inactive.
        buttons.push_back(
            l.AddButton(skill, 1,
                        WeaponTest::Template(std::string(R"({"name": "Effect_)") + skill +
                                             R"(", "children": [{"name": "Part", "layer": 9,
            "components": [)" + behaviour +
                                             R"(, {"type": "SphereCollider", "fields": {"isTrigger": true,
            "radius": 1}}]}]})")));
    }
    std::vector<CharacterController*> targets;
    // The characters stand at x = -15, -9, -3, 3, 9 and 15. Six units between neighbours against
    // radii of at most 2 keep an effect from hurting the next skill's target.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        targets.push_back(&l.a.Place(i, {-15.0f + 6.0f * static_cast<float>(i), 0, 0}));
    l.Begin();
    l.StartLevel();
    l.a.s.Step(Second / 2); // the bar slides in
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        l.TapButton(*buttons[i]);
        // The ground tap fires the selected skill, so a button that missed its tap stops the test
        // here, with its name, before the later checks mislead.
        ASSERT_TRUE(buttons[i]->Selected()) << buttons[i]->prefsName;
        // The position is read at the moment of the tap, so the aim stays right if the character
        // has moved since it was placed.
        l.TapGround(targets[i]->GetTransform().Position());
        EXPECT_EQ(buttons[i]->Count(), 0) << buttons[i]->prefsName;
        // Stored gives -1 for a missing key, so 0 proves that the spent count was written to the
        // store.
        EXPECT_EQ(l.Stored(SkillButton::CountKey(buttons[i]->prefsName)), 0) << buttons[i]->prefsName;
    }
    EXPECT_EQ(l.UsedSkillsLines().size(), buttons.size());
    // The damaging ones reach their character once landed.
    l.a.s.Step(2 * Second);
    // These are the places of freeze, hex, meteor and zap in `skills`. Totem and boost, at 3 and
    // 4, are left out because they are not expected to hurt the character they land by.
    for (const std::size_t i : {0u, 1u, 2u, 5u})
        EXPECT_LT(targets[i]->lives, 1.0f) << buttons[i]->prefsName;
}

} // namespace
} // namespace SkillTest
