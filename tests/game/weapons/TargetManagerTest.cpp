#include "game/weapons/TargetManager.h"

#include "../characters/CrowdFixture.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

using CharactersLogic::CharacterController;
using CharactersLogic::Guid;
using Engine::Vector3;
using Weapons::TargetingType;
using Weapons::TargetManager;

// Flat ground 100 × 100 around the origin; characters placed off it are not on the ground.
std::shared_ptr<Engine::NavMesh> Ground() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {100, 1, 100});
        return Engine::NavMeshBuilder::Build(g, {}).mesh;
    }();
    return mesh;
}

// Registers with its mode and records what it is handed and what it shoots.
class ProbeWeapon : public Weapons::WeaponBehaviour {
public:
    TargetingType mode = TargetingType::Closest;
    std::vector<std::vector<Guid>> handouts;
    std::vector<Guid> shots;

    void Set(float r, int count, float cd) {
        radius = r;
        targetCount = count;
        cooldown = cd;
    }
    void Aim() { controlRotation = waitForRotation = true; }
    std::vector<Guid> Held() const {
        std::vector<Guid> ids;
        for (const Target& t : Targets())
            ids.push_back(t.id);
        return ids;
    }

protected:
    void PostStart() override { RegisterWeapon(mode); }
    void OnTargetFound() override { handouts.push_back(Held()); }
    void OnWeaponReady(CharacterController& c) override { shots.push_back(c.Guid); }
};

// A crowd on the ground at the given points (all tagged "Character"), a target manager, and weapons
// created after it, so that in each frame the manager hands out before the weapons update.
struct Range {
    CrowdTest::Crowd crowd;
    TargetManager* manager = nullptr;

    explicit Range(const std::vector<Vector3>& at) : crowd(static_cast<int>(at.size())) {
        crowd.s.Ctx().navigation.SetMesh(Ground());
        for (std::size_t i = 0; i < at.size(); ++i) {
            crowd.characters[i]->GetGameObject().SetTag("Character");
            crowd.characters[i]->GetTransform().SetPosition(at[i]);
        }
        manager = crowd.s.Create("TargetManager")->AddComponent<TargetManager>();
    }

    ProbeWeapon* Weapon(TargetingType mode, Vector3 at, float radius, int count = 1, float cooldown = 10.0f) {
        Engine::GameObject* go = crowd.s.Create("Weapon");
        go->GetTransform().SetPosition(at);
        auto* w = go->AddComponent<ProbeWeapon>();
        w->mode = mode;
        w->Set(radius, count, cooldown);
        return w;
    }
    // A weapon that is switched off: it keeps what it is handed, reserved, and never fires.
    ProbeWeapon* Holder(TargetingType mode, Vector3 at, float radius, int count = 1) {
        ProbeWeapon* w = Weapon(mode, at, radius, count);
        w->SetWeaponActive(false);
        return w;
    }
    void Start() { crowd.roster->StartMovement(); }
    void Step(int frames = 1) { crowd.s.Step(frames); }
    Guid Id(int i) const { return crowd.characters[static_cast<std::size_t>(i)]->Guid; }
    std::set<Guid> Ids(std::initializer_list<int> indexes) const {
        std::set<Guid> ids;
        for (int i : indexes)
            ids.insert(Id(i));
        return ids;
    }
};

std::set<Guid> AsSet(const std::vector<Guid>& ids) {
    return {ids.begin(), ids.end()};
}

// Characters 3, 6 and 20 units from a weapon at the origin: what each mode hands over, and every
// character handed over stays reserved while its (switched-off) weapon holds it.
TEST(TargetManager, HandsOutByMode) {
    struct Case {
        const char* name;
        TargetingType mode;
        float radius;
        int count;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"Closest ignores range", TargetingType::Closest, 1, 1, {0}},
        {"Further takes the farthest within twice the radius", TargetingType::Further, 5, 1, {1}},
        {"Random draws among those within the radius", TargetingType::Random, 4, 1, {0}},
        {"MultipleRandom with three wanted and two in range takes both",
         TargetingType::MultipleRandom,
         10,
         3,
         {0, 1}},
        {"MultipleClosest ignores range", TargetingType::MultipleClosest, 1, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range r({{3, 0, 0}, {6, 0, 0}, {20, 0, 0}});
        ProbeWeapon* w = r.Holder(c.mode, {0, 0, 0}, c.radius, c.count);
        r.Start();
        r.Step();
        ASSERT_EQ(w->handouts.size(), 1u);
        std::set<Guid> expected;
        for (int i : c.expected)
            expected.insert(r.Id(i));
        EXPECT_EQ(AsSet(w->handouts[0]), expected);
        EXPECT_EQ(w->handouts[0].size(), expected.size());
        for (const Guid& id : expected)
            EXPECT_TRUE(r.manager->IsReserved(id));
        EXPECT_EQ(r.manager->ReservedCount(), expected.size());
    }
}

TEST(TargetManager, NothingIsHandedOutBeforeTheStartOrOffTheGround) {
    struct Case {
        const char* name;
        bool started;
        Vector3 at;
    };
    const Case cases[] = {{"roster not started", false, {3, 0, 0}},
                          {"nobody on the ground", true, {3, 0, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range r({c.at});
        ProbeWeapon* w = r.Weapon(TargetingType::Closest, {0, 0, 0}, 10);
        if (c.started) r.Start();
        r.Step(3);
        EXPECT_TRUE(w->handouts.empty());
        EXPECT_EQ(r.manager->ReservedCount(), 0u);
    }
}

// The multi-target draw is without replacement and in draw order: both orders of two characters
// come up across seeds.
TEST(TargetManager, MultipleRandomHandsOverInRandomOrder) {
    std::set<std::vector<Guid>> orders;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Range r({{3, 0, 0}, {0, 0, 3}});
        ProbeWeapon* w = r.Holder(TargetingType::MultipleRandom, {0, 0, 0}, 10, 3);
        r.crowd.s.Ctx().random.Seed(seed);
        r.Start();
        r.Step();
        ASSERT_EQ(w->handouts.size(), 1u);
        ASSERT_EQ(w->handouts[0].size(), 2u);
        orders.insert(w->handouts[0]);
    }
    EXPECT_EQ(orders.size(), 2u);
}

// Two Random weapons and one character in range: the first registered takes it; the second gets
// nothing while the first holds the reservation, and takes it the frame after the first fired.
TEST(TargetManager, AReservedCharacterIsOfferedToNoOtherWeaponUntilReleased) {
    Range r({{3, 0, 0}});
    ProbeWeapon* first = r.Holder(TargetingType::Random, {0, 0, 0}, 10);
    ProbeWeapon* second = r.Weapon(TargetingType::Random, {1, 0, 0}, 10);
    r.Start();
    r.Step(4);
    EXPECT_EQ(first->handouts.size(), 1u);
    EXPECT_TRUE(second->handouts.empty());

    first->SetWeaponActive(true);
    r.Step(); // the first fires, releasing the character just before its shot
    EXPECT_EQ(first->shots.size(), 1u);
    EXPECT_FALSE(r.manager->IsReserved(r.Id(0)));
    EXPECT_TRUE(second->handouts.empty());
    r.Step();
    ASSERT_EQ(second->handouts.size(), 1u);
    // The first still holds it and keeps firing at it; reserving is only about offering.
    EXPECT_EQ(first->Held(), std::vector<Guid>{r.Id(0)});
}

// A Closest weapon whose only character is far outside its radius receives it, drops it in the same
// update (range check) and receives it again the next frame, never firing.
TEST(TargetManager, ClosestReacquiresEveryFrameWhileOutOfRange) {
    Range r({{30, 0, 0}});
    ProbeWeapon* w = r.Weapon(TargetingType::Closest, {0, 0, 0}, 5, 1, 0);
    r.Start();
    r.Step(5);
    EXPECT_EQ(w->handouts.size(), 5u);
    EXPECT_TRUE(w->shots.empty());
    EXPECT_FALSE(w->IsTargeted());
    EXPECT_FALSE(r.manager->IsReserved(r.Id(0)));
}

// With nothing within twice the radius, Further yields the first candidate in the roster's order,
// which the weapon then drops in its range check.
TEST(TargetManager, FurtherWithNothingWithinTwiceTheRadiusYieldsTheFirstCandidate) {
    Range r({{10, 0, 0}, {0, 0, 20}, {-30, 0, 0}});
    ProbeWeapon* w = r.Weapon(TargetingType::Further, {0, 0, 0}, 1, 1, 0);
    r.Start();
    r.Step();
    ASSERT_EQ(w->handouts.size(), 1u);
    EXPECT_EQ(w->handouts[0], std::vector<Guid>{r.crowd.roster->Characters.begin()->first});
    EXPECT_FALSE(w->IsTargeted());
    EXPECT_EQ(r.manager->ReservedCount(), 0u);
}

// A poison-shy weapon is never offered a poisoned character, other weapons are. Closest hands an
// empty result over (the weapon counts as targeted until its next update), Random does not.
TEST(TargetManager, PoisonShyWeaponsSkipPoisonedCharacters) {
    Range r({{2, 0, 0}, {5, 0, 0}});
    std::set<Guid> poisoned{r.Id(0)};
    r.manager->isPoisoned = [&](const CharacterController& c) { return poisoned.contains(c.Guid); };
    ProbeWeapon* shy = r.Holder(TargetingType::Closest, {0, 0, 0}, 10);
    shy->DoNotAttackPoisoned = true;
    ProbeWeapon* plain = r.Holder(TargetingType::Closest, {0, 0, 0}, 10);
    r.Start();
    r.Step();
    ASSERT_EQ(shy->handouts.size(), 1u);
    EXPECT_EQ(shy->handouts[0], std::vector<Guid>{r.Id(1)});
    ASSERT_EQ(plain->handouts.size(), 1u);
    EXPECT_EQ(plain->handouts[0], std::vector<Guid>{r.Id(0)});

    Range only({{2, 0, 0}});
    only.manager->isPoisoned = [](const CharacterController&) { return true; };
    ProbeWeapon* closest = only.Weapon(TargetingType::Closest, {0, 0, 0}, 10);
    ProbeWeapon* random = only.Weapon(TargetingType::Random, {0, 0, 0}, 10);
    closest->DoNotAttackPoisoned = random->DoNotAttackPoisoned = true;
    only.Start();
    only.Step(2);
    EXPECT_EQ(closest->handouts, (std::vector<std::vector<Guid>>{{}, {}}));
    EXPECT_TRUE(random->handouts.empty());
    EXPECT_EQ(only.manager->ReservedCount(), 0u);
}

// A character that dies while reserved is lost by its weapon (no longer active) and released,
// without a shot. The weapon is turning toward it, so it does not fire meanwhile.
TEST(TargetManager, AReservedCharacterThatDiesIsLostAndReleased) {
    Range r({{0, 0, -3}});
    ProbeWeapon* w = r.Weapon(TargetingType::Random, {0, 0, 0}, 10);
    w->Aim(); // facing +z, the character is behind it
    r.Start();
    Engine::Context& ctx = r.crowd.s.Ctx();
    ctx.Step(1.0 / 240); // short frames: the turn takes about twenty of them
    ASSERT_EQ(w->handouts.size(), 1u);
    ASSERT_TRUE(r.manager->IsReserved(r.Id(0)));
    r.crowd.Kill(r.crowd.characters[0]);
    for (int i = 0; i < 4 && w->IsTargeted(); ++i)
        ctx.Step(1.0 / 240);
    EXPECT_FALSE(r.crowd.characters[0]->active);
    EXPECT_FALSE(w->IsTargeted());
    EXPECT_FALSE(r.manager->IsReserved(r.Id(0)));
    EXPECT_TRUE(w->shots.empty());
}

TEST(TargetManager, Registry) {
    Range r({{3, 0, 0}});
    ProbeWeapon* w = r.Holder(TargetingType::Closest, {0, 0, 0}, 10);
    r.Step(); // Start registers it
    EXPECT_TRUE(r.manager->IsRegistered(*w));
    r.manager->RegisterWeapon(*w, TargetingType::Random);
    EXPECT_EQ(r.manager->RegisteredCount(), 1u) << "a second registration is refused";

    // A destroyed weapon leaves the registry and its reservations go with it.
    r.Start();
    r.Step();
    ASSERT_TRUE(r.manager->IsReserved(r.Id(0)));
    r.crowd.s.Ctx().Destroy(&w->GetGameObject());
    r.Step(2);
    EXPECT_EQ(r.manager->RegisteredCount(), 0u);
    EXPECT_FALSE(r.manager->IsReserved(r.Id(0)));

    // An unregistered weapon is handed nothing.
    ProbeWeapon* other = r.Weapon(TargetingType::Closest, {0, 0, 0}, 10);
    r.Step();
    ASSERT_TRUE(r.manager->IsRegistered(*other));
    r.manager->UnregisterWeapon(*other);
    r.manager->UnregisterWeapon(*other);
    const std::size_t handed = other->handouts.size();
    r.Step(3);
    EXPECT_EQ(other->handouts.size(), handed);
    EXPECT_EQ(r.manager->RegisteredCount(), 0u);
}

// The shared tree, the scans and the literal per-weapon rebuild hand out the same targets under the
// same random draws: random crowds (some off the ground, untagged or inactive, some poisoned),
// random weapon sets of every mode, some poison-shy, some turning, some switched off, over frames in
// which the crowd moves or stands still, characters die and weapons fire and lose targets.
TEST(TargetManager, EveryQueryPlanHandsOutLikeTheLiteralSelection) {
    const TargetManager::Selection plans[] = {TargetManager::Selection::Literal,
                                              TargetManager::Selection::SharedTree,
                                              TargetManager::Selection::Scan, TargetManager::Selection::Auto};
    const TargetingType modes[] = {TargetingType::Closest, TargetingType::Further, TargetingType::Random,
                                   TargetingType::MultipleRandom, TargetingType::MultipleClosest};
    for (unsigned trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        std::mt19937 layout(trial);
        const int crowdSize = std::uniform_int_distribution<int>(1, 320)(layout);
        const int weaponCount = std::uniform_int_distribution<int>(1, 24)(layout);
        std::uniform_real_distribution<float> spot(-40, 40);
        std::vector<Vector3> at;
        for (int i = 0; i < crowdSize; ++i) {
            // Some on a lattice, so that equal distances and ties come up.
            const bool lattice = layout() % 3 == 0;
            at.push_back(lattice ? Vector3{static_cast<float>(layout() % 9) * 2, 0,
                                           static_cast<float>(layout() % 9) * 2}
                                 : Vector3{spot(layout), 0, spot(layout)});
            if (layout() % 25 == 0) at.back().x = 300; // off the ground
        }
        struct WeaponSpec {
            TargetingType mode;
            Vector3 at;
            float radius;
            int count;
            float cooldown;
            bool shy, aim, off;
        };
        std::vector<WeaponSpec> specs;
        for (int i = 0; i < weaponCount; ++i)
            specs.push_back(
                {modes[layout() % 5],
                 {spot(layout), 0, spot(layout)},
                 std::uniform_real_distribution<float>(0, layout() % 4 == 0 ? 1.5f : 25.0f)(layout),
                 static_cast<int>(layout() % 5),
                 static_cast<float>(layout() % 4) * 0.05f,
                 layout() % 3 == 0,
                 layout() % 3 == 0,
                 layout() % 8 == 0});

        std::vector<std::unique_ptr<Range>> worlds;
        std::vector<std::vector<ProbeWeapon*>> weapons;
        for (TargetManager::Selection plan : plans) {
            auto r = std::make_unique<Range>(at);
            r->manager->selection = plan;
            r->manager->isPoisoned = [](const CharacterController& c) {
                return (c.Guid.Bytes()[0] & 3) == 0;
            };
            for (std::size_t i = 0; i < at.size(); i += 17)
                r->crowd.characters[i]->GetGameObject().SetTag("Untagged");
            for (std::size_t i = 5; i < at.size(); i += 23)
                r->crowd.characters[i]->active = false;
            std::vector<ProbeWeapon*> ws;
            for (const WeaponSpec& s : specs) {
                ProbeWeapon* w = r->Weapon(s.mode, s.at, s.radius, s.count, s.cooldown);
                w->DoNotAttackPoisoned = s.shy;
                if (s.aim) w->Aim();
                if (s.off) w->SetWeaponActive(false);
                ws.push_back(w);
            }
            // Every Start now, while this world's roster and manager are the single instances.
            r->Step();
            r->crowd.s.Ctx().random.Seed(1000 + trial);
            r->Start();
            weapons.push_back(ws);
            worlds.push_back(std::move(r));
        }

        for (int frame = 0; frame < 30; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            // The same moves and deaths in every world.
            const bool moving = frame % 3 != 2;
            std::vector<Vector3> steps(at.size());
            for (Vector3& s : steps)
                s = moving ? Vector3{spot(layout) * 0.02f, 0, spot(layout) * 0.02f} : Vector3{};
            const std::size_t victim = layout() % at.size();
            const bool kill = layout() % 4 == 0;
            for (auto& r : worlds) {
                for (std::size_t i = 0; i < at.size(); ++i) {
                    Engine::Transform& t = r->crowd.characters[i]->GetTransform();
                    t.SetPosition(t.Position() + steps[i]);
                }
                if (kill) r->crowd.Kill(r->crowd.characters[victim]);
                r->Step();
            }
            for (std::size_t p = 1; p < worlds.size(); ++p) {
                SCOPED_TRACE(testing::Message() << "plan " << p);
                for (std::size_t w = 0; w < specs.size(); ++w) {
                    EXPECT_EQ(weapons[p][w]->handouts, weapons[0][w]->handouts) << "weapon " << w;
                    EXPECT_EQ(weapons[p][w]->shots, weapons[0][w]->shots) << "weapon " << w;
                }
                EXPECT_EQ(worlds[p]->manager->ReservedCount(), worlds[0]->manager->ReservedCount());
            }
            if (HasFailure()) return;
        }
        // The crowd was large enough, and the weapons many enough, for targets to change hands.
        std::size_t handed = 0;
        for (ProbeWeapon* w : weapons[0])
            handed += w->handouts.size();
        EXPECT_GT(handed, 0u);
    }
}

} // namespace
