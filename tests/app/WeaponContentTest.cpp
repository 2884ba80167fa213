// Checks the shipped weapons of the first family and of the ground, strike and summoned weapons
// against their upgrade tables: every parameter of a weapon's table, at every level, equals what the
// stand would mount at that level (the level's template, or for the cannon the shot its firing
// animation creates), so the tables that record the balance and the templates generated from them
// cannot drift apart. Also checks the wiring the templates need to fire at all: animation events on
// the animator's own object, arrows that fly forward, a knife that stays still, hurting colliders on
// the "Weapon" layer, a crystal row that reaches the tower's range; and the shipped totem, set down
// by code, spending its bolts on a crowd.
#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/common/GameTypes.h"
#include "game/weapons/AnimationParticleInstancer.h"
#include "game/weapons/BalistaStation.h"
#include "game/weapons/BomberStation.h"
#include "game/weapons/CannonShoot.h"
#include "game/weapons/CrystalImpale.h"
#include "game/weapons/CrystalWeapon.h"
#include "game/weapons/DefendingTotemBullet.h"
#include "game/weapons/DollController.h"
#include "game/weapons/DragonWeaponStation.h"
#include "game/weapons/FlowerWeapon.h"
#include "game/weapons/KnifeController.h"
#include "game/weapons/RocketGunWeapon.h"
#include "game/weapons/SpinningCarrier.h"
#include "game/weapons/SwordWeapon.h"
#include "game/weapons/TotemWeapon.h"
#include "game/weapons/WeaponBehaviour.h"
#include "game/weapons/WeaponUpgradeData.h"
#include "tests/game/weapons/WeaponArena.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int Levels = 6;

// One mounted level: the template's root and the weapon component that holds the level's numbers.
struct Mounted {
    Engine::GameObject* root = nullptr;
    Weapons::WeaponBehaviour* weapon = nullptr;
};

class WeaponContent : public ::testing::Test {
protected:
    void SetUp() override { Base::RegisterGameTypes(ctx.types); }

    std::shared_ptr<Weapons::WeaponUpgradeData> Table(const std::string& prefix) {
        auto table = ctx.content.LoadData<Weapons::WeaponUpgradeData>("data/weapons/upgrades/" + prefix);
        EXPECT_TRUE(table) << table.error;
        return table.value;
    }

    Engine::GameObject* Build(const std::string& prefix, int level) {
        const std::string id = "templates/weapons/" + prefix + "/level_" + std::to_string(level);
        auto loaded = ctx.content.LoadTemplate(id);
        if (!loaded) {
            ADD_FAILURE() << loaded.error;
            return nullptr;
        }
        Engine::GameObject* root = ctx.assets.Instantiate(*loaded);
        if (!root) ADD_FAILURE() << id << " does not instantiate";
        return root;
    }

    // Builds the level's template; the cannon's numbers live on the shot its instancer creates.
    Mounted Mount(const std::string& prefix, int level) {
        Mounted m;
        const std::string id = prefix + " level " + std::to_string(level);
        m.root = Build(prefix, level);
        if (!m.root) return m;
        if (auto* instancer = m.root->GetComponentInChildren<Weapons::AnimationParticleInstancer>(true)) {
            if (!instancer->vfx) {
                ADD_FAILURE() << id << ": the instancer has no vfx";
                return m;
            }
            if (Engine::GameObject* shot = ctx.assets.Instantiate(*instancer->vfx))
                m.weapon = shot->GetComponent<Weapons::CannonShoot>();
        } else {
            m.weapon = m.root->GetComponentInChildren<Weapons::WeaponBehaviour>(true);
        }
        // The doll is no targeting weapon: its numbers are on its dolls and their carrier.
        if (!m.weapon && m.root->GetComponentInChildren<Weapons::DollController>(true)) return m;
        if (!m.weapon) ADD_FAILURE() << id << " carries no weapon component";
        return m;
    }

    Engine::Context ctx;
};

using Reader = std::function<std::optional<float>(const Mounted&)>;

template <typename T, typename F> Reader On(F read) {
    return [read](const Mounted& m) -> std::optional<float> {
        if (const auto* w = dynamic_cast<const T*>(m.weapon)) return read(*w);
        return std::nullopt;
    };
}

// How each table parameter is read back from a mounted level. A table parameter missing here fails
// the test: a number in a table that no template takes would be balance that does nothing.
const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers{
        {"damage",
         [](const Mounted& m) -> std::optional<float> {
             if (m.weapon) return m.weapon->Damage();
             // Every doll carries the level's damage.
             std::vector<Weapons::DollController*> dolls;
             m.root->GetComponentsInChildren<Weapons::DollController>(dolls, true);
             if (dolls.empty()) return std::nullopt;
             for (const auto* d : dolls)
                 if (d->damage != dolls.front()->damage) return std::nullopt;
             return dolls.front()->damage;
         }},
        {"cooldown",
         [](const Mounted& m) -> std::optional<float> {
             if (!m.weapon) return std::nullopt;
             return m.weapon->Cooldown();
         }},
        {"radius",
         [](const Mounted& m) -> std::optional<float> {
             if (!m.weapon) return std::nullopt;
             return m.weapon->Radius();
         }},
        {"targetCount",
         [](const Mounted& m) -> std::optional<float> {
             if (!m.weapon) return std::nullopt;
             return static_cast<float>(m.weapon->TargetCount());
         }},
        {"pillarSpawnDistance",
         On<Weapons::DragonWeaponStation>([](auto& w) { return w.pillarSpawnDistance; })},
        {"degreesPerSecond",
         [](const Mounted& m) -> std::optional<float> {
             if (const auto* c = m.root->GetComponentInChildren<Weapons::SpinningCarrier>(true))
                 return c->degreesPerSecond;
             return std::nullopt;
         }},
        // The doll's reach: the horizontal distance of its dolls from the carrier's axis.
        {"armLength",
         [](const Mounted& m) -> std::optional<float> {
             const auto* c = m.root->GetComponentInChildren<Weapons::SpinningCarrier>(true);
             const auto* d = m.root->GetComponentInChildren<Weapons::DollController>(true);
             if (!c || !d) return std::nullopt;
             Engine::Vector3 offset = d->GetTransform().Position() - c->GetTransform().Position();
             offset.y = 0.0f;
             return offset.Magnitude();
         }},
        // The cannon fires once per pass of its 1 s clip: the Fire state's speed is its rate.
        {"speed",
         [](const Mounted& m) -> std::optional<float> {
             const auto* animator = m.root->GetComponentInChildren<Engine::Animator>(true);
             if (!animator || !animator->HasController()) return std::nullopt;
             const auto& controller = *animator->Controller();
             const int fire = controller.FindState("Fire");
             if (fire < 0) return std::nullopt;
             const auto& state = controller.states[static_cast<std::size_t>(fire)];
             if (state.clip.length != 1.0f || !state.clip.loop) return std::nullopt;
             return state.speed;
         }},
        // The knife's blade length: the depth of its trigger box.
        {"scale",
         [](const Mounted& m) -> std::optional<float> {
             if (const auto* box = m.weapon->GetComponent<Engine::BoxCollider>()) return box->Size().z;
             return std::nullopt;
         }},
        {"bulletFlyTime",
         [](const Mounted& m) -> std::optional<float> {
             for (const Reader& r :
                  {On<Weapons::BalistaStation>([](auto& w) { return w.bulletFlyTime; }),
                   On<Weapons::RocketGunWeapon>([](auto& w) { return w.bulletFlyTime; }),
                   On<Weapons::BomberStation>([](auto& w) { return w.bulletFlyTime; }),
                   On<Weapons::DragonWeaponStation>([](auto& w) { return w.bulletFlyTime; }),
                   On<Weapons::SwordWeapon>([](auto& w) { return w.bulletFlyTime; })})
                 if (auto v = r(m)) return v;
             return std::nullopt;
         }},
        {"bomberRadius", On<Weapons::RocketGunWeapon>([](auto& w) { return w.bomberRadius; })},
        {"bombLandDistance", On<Weapons::BomberStation>([](auto& w) { return w.bombLandDistance; })},
    };
    return readers;
}

struct WeaponCase {
    const char* prefix;
    // Parameters the weapon's table must hold (it may hold more, each read back all the same).
    std::vector<std::string> required;
};

const WeaponCase Family[] = {
    {"knife", {"damage", "scale"}},
    {"cannon", {"damage", "speed", "radius"}},
    {"balista", {"damage", "cooldown", "radius", "bulletFlyTime"}},
    {"rocket", {"damage", "cooldown", "radius", "bomberRadius", "bulletFlyTime"}},
    {"minigun", {"damage", "cooldown", "radius"}},
    {"bomber", {"damage", "cooldown", "radius", "bulletFlyTime", "bombLandDistance"}},
};

// The ground, strike and summoned weapons.
const WeaponCase StrikeFamily[] = {
    {"crystal", {"damage", "cooldown", "radius"}},
    {"dragon", {"damage", "cooldown", "radius", "bulletFlyTime", "pillarSpawnDistance"}},
    {"flower", {"damage", "cooldown", "radius"}},
    {"sword", {"damage", "cooldown", "radius", "targetCount", "bulletFlyTime"}},
    {"doll", {"damage", "degreesPerSecond", "armLength"}},
};

TEST_F(WeaponContent, EveryLevelCarriesItsUpgradeTableValues) {
    std::vector<WeaponCase> all(std::begin(Family), std::end(Family));
    all.insert(all.end(), std::begin(StrikeFamily), std::end(StrikeFamily));
    for (const WeaponCase& weapon : all) {
        SCOPED_TRACE(weapon.prefix);
        auto table = Table(weapon.prefix);
        if (!table) continue;
        for (const std::string& name : weapon.required)
            EXPECT_TRUE(table->Data.contains(name)) << "the table has no '" << name << "'";
        for (int level = 0; level < Levels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const Mounted m = Mount(weapon.prefix, level);
            if (!m.root) continue;
            for (const auto& [name, values] : table->Data) {
                ASSERT_EQ(values.size(), static_cast<std::size_t>(Levels)) << "parameter " << name;
                auto reader = Readers().find(name);
                if (reader == Readers().end()) {
                    ADD_FAILURE() << "no template value is checked against the parameter '" << name << "'";
                    continue;
                }
                const std::optional<float> carried = reader->second(m);
                ASSERT_TRUE(carried) << "the template has nothing that takes '" << name << "'";
                EXPECT_NEAR(*carried, values[static_cast<std::size_t>(level)], 1e-4f) << "parameter " << name;
            }
        }
    }
    for (const Engine::LogRecord& line : ctx.log.Records())
        EXPECT_LT(line.level, Engine::LogLevel::Error) << line.text;
}

// Damage grows with every upgrade: a level that is no stronger than the one before is a table fault.
TEST_F(WeaponContent, DamageGrowsWithEveryLevel) {
    for (const WeaponCase& weapon : Family) {
        auto table = Table(weapon.prefix);
        if (!table || !table->Data.contains("damage")) continue;
        const std::vector<float>& damage = table->Data.at("damage");
        EXPECT_FLOAT_EQ(damage.front(), 1.0f) << weapon.prefix;
        for (std::size_t i = 1; i < damage.size(); ++i)
            EXPECT_GT(damage[i], damage[i - 1]) << weapon.prefix << " level " << i;
    }
}

// The cannon's Fire clip calls InstanceWithCannonSound on its own object: once the level starts
// (the stand sets "start" on every animator of the weapon), a shot leaves the muzzle.
TEST_F(WeaponContent, CannonFiresOnceTheLevelStarts) {
    Engine::GameObject* cannon = Build("cannon", 0);
    ASSERT_TRUE(cannon);
    auto* animator = cannon->GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator);
    auto shots = [&] { return ctx.world.FindObjectsOfType<Weapons::CannonShoot>().size(); };
    ctx.RunFrames(30);
    EXPECT_EQ(shots(), 0u) << "fired before the start";
    animator->SetBool("start", true);
    EXPECT_TRUE(ctx.UpdateUntil(90, [&] { return shots() > 0; }));
    for (const Engine::LogRecord& line : ctx.log.Records())
        EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.text;
}

// The bomber's throw clip calls Shoot on the animator's object: BomberStation must be on it, and its
// bomberAnimator must be that animator.
TEST_F(WeaponContent, BomberAnimatorSitsOnTheStation) {
    for (int level = 0; level < Levels; ++level) {
        const Mounted m = Mount("bomber", level);
        auto* station = dynamic_cast<Weapons::BomberStation*>(m.weapon);
        ASSERT_TRUE(station) << "level " << level;
        EXPECT_EQ(station->bomberAnimator.Get(), station->GetComponent<Engine::Animator>())
            << "level " << level;
        EXPECT_TRUE(station->bomberAnimator && station->bomberAnimator->HasParameter("Shoot"))
            << "level " << level;
    }
}

// Arrows fly to the point 100 units behind the spawn point: it must face back, so that they leave
// along the turning part's +Z, toward the target it turned to.
TEST_F(WeaponContent, BallistaArrowsFlyForward) {
    for (int level = 0; level < Levels; ++level) {
        const Mounted m = Mount("balista", level);
        auto* station = dynamic_cast<Weapons::BalistaStation*>(m.weapon);
        ASSERT_TRUE(station && station->bulletSpawnPoint) << "level " << level;
        const Engine::Vector3 flight = station->bulletSpawnPoint->Forward() * -1.0f;
        EXPECT_GT(Engine::Vector3::Dot(flight, station->WeaponTransform().Forward()), 0.99f)
            << "level " << level;
    }
}

// The knife hits by contact as its stand slides: its blade is a trigger that reaches a character's
// whole height (a capsule from 0 to 1.6), and it never takes targets or turns.
TEST_F(WeaponContent, KnifeBladeIsATriggerAsTallAsACharacter) {
    for (int level = 0; level < Levels; ++level) {
        const Mounted m = Mount("knife", level);
        auto* knife = dynamic_cast<Weapons::KnifeController*>(m.weapon);
        ASSERT_TRUE(knife) << "level " << level;
        const auto* blade = knife->GetComponent<Engine::BoxCollider>();
        ASSERT_TRUE(blade) << "level " << level;
        EXPECT_TRUE(blade->IsTrigger());
        const float bottom = blade->Center().y - blade->Size().y / 2.0f;
        const float top = blade->Center().y + blade->Size().y / 2.0f;
        EXPECT_LE(bottom, 0.0f);
        EXPECT_GE(top, 1.6f);
        EXPECT_GE(blade->Size().x, 0.8f) << "thinner than a character";
    }
}

// Every collider that hurts (spikes, pillars, bites, dolls, totem bolts) is a trigger on the layer
// "Weapon", on the object of the component it calls: characters ignore the "Default" layer, so a
// hurting part left there would never touch anyone.
TEST_F(WeaponContent, HurtingCollidersOfTheStrikeFamilyAreWeaponTriggers) {
    const int weaponLayer = ctx.layers.NameToLayer("Weapon");
    ASSERT_GE(weaponLayer, 0);
    std::vector<std::string> ids = {"templates/weapons/crystal/impale", "templates/weapons/dragon/pillar",
                                    "templates/weapons/totem/bolt"};
    for (const char* prefix : {"flower", "doll"})
        for (int level = 0; level < Levels; ++level)
            ids.push_back(std::string("templates/weapons/") + prefix + "/level_" + std::to_string(level));
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        auto loaded = ctx.content.LoadTemplate(id);
        ASSERT_TRUE(loaded) << loaded.error;
        Engine::GameObject* root = ctx.assets.Instantiate(*loaded);
        ASSERT_TRUE(root);
        std::vector<Weapons::BulletBehaviour*> hurting;
        root->GetComponentsInChildren<Weapons::BulletBehaviour>(hurting, true);
        ASSERT_FALSE(hurting.empty());
        for (Weapons::BulletBehaviour* b : hurting) {
            const Engine::GameObject& go = b->GetGameObject();
            EXPECT_EQ(go.Layer(), weaponLayer) << go.Name();
            const auto* collider = go.GetComponent<Engine::Collider>();
            ASSERT_TRUE(collider) << go.Name();
            EXPECT_TRUE(collider->IsTrigger()) << go.Name();
        }
    }
}

// The crystal tower's row reaches past its radius (a target at the edge of its range is in the row),
// and the flower's and the totem's animations call their weapon on the animator's own object.
TEST_F(WeaponContent, StrikeFamilyWiring) {
    auto impale = ctx.content.LoadTemplate("templates/weapons/crystal/impale");
    ASSERT_TRUE(impale) << impale.error;
    Engine::GameObject* row = ctx.assets.Instantiate(*impale);
    auto* spikes = row->GetComponent<Weapons::CrystalImpale>();
    ASSERT_TRUE(spikes && !spikes->crystals.empty());
    float reach = 0.0f;
    for (const auto& c : spikes->crystals) {
        ASSERT_TRUE(c);
        reach = std::max(reach, (c->GetTransform().Position() - row->GetTransform().Position()).Magnitude());
    }
    for (int level = 0; level < Levels; ++level) {
        const Mounted m = Mount("crystal", level);
        ASSERT_TRUE(m.weapon);
        EXPECT_GE(reach, m.weapon->Radius()) << "level " << level;

        const Mounted f = Mount("flower", level);
        auto* flower = dynamic_cast<Weapons::FlowerWeapon*>(f.weapon);
        ASSERT_TRUE(flower) << "level " << level;
        EXPECT_EQ(flower->animator.Get(), flower->GetComponent<Engine::Animator>()) << "level " << level;
        EXPECT_TRUE(flower->animator && flower->animator->HasParameter("bite")) << "level " << level;
        ASSERT_TRUE(flower->collider && flower->bite);
        EXPECT_FALSE(flower->collider->Enabled()) << "the bite is open only at its moment";
        EXPECT_EQ(&flower->collider->GetGameObject(), &flower->bite->GetGameObject());
    }
    auto totemTemplate = ctx.content.LoadTemplate("templates/weapons/totem/totem");
    ASSERT_TRUE(totemTemplate) << totemTemplate.error;
    auto* totem = ctx.assets.Instantiate(*totemTemplate)->GetComponent<Weapons::TotemWeapon>();
    ASSERT_TRUE(totem);
    EXPECT_EQ(totem->animator.Get(), totem->GetComponent<Engine::Animator>());
    for (const char* trigger : {"Idle", "Attack", "Die"})
        EXPECT_TRUE(totem->animator && totem->animator->HasParameter(trigger)) << trigger;
    EXPECT_GT(totem->killsToDeath, 0);
    EXPECT_TRUE(totem->bullet);
    // The events name the operations exactly (the flower's ends in the Cyrillic soft sign).
    for (const auto& [controller, event] :
         {std::pair{"animations/weapons/flower", Weapons::FlowerWeapon::BiteEvent},
          std::pair{"animations/weapons/totem", std::string_view("Shoot")}}) {
        const Mounted f = Mount("flower", 0);
        auto* animator = std::string(controller).ends_with("flower")
                             ? f.root->GetComponent<Engine::Animator>()
                             : totem->GetComponent<Engine::Animator>();
        ASSERT_TRUE(animator && animator->HasController()) << controller;
        bool found = false;
        for (const auto& state : animator->Controller()->states)
            for (const auto& e : state.clip.events)
                found = found || e.functionName == event;
        EXPECT_TRUE(found) << controller << " calls no " << event;
    }
    for (const Engine::LogRecord& line : ctx.log.Records())
        EXPECT_LT(line.level, Engine::LogLevel::Error) << line.text;
}

} // namespace

namespace {

// The shipped totem, set down by code among five characters as the totem skill will set it down:
// it shoots its bolts, they hurt, and once its 12 bolts are spent it dies and goes.
TEST(ShippedTotem, PlacedByCodeItSpendsItsBoltsOnTheCrowdAndGoes) {
    WeaponTest::Arena a(5);
    for (std::size_t i = 0; i < 5; ++i) {
        a.Place(i, {static_cast<float>(i) * 2.0f - 4.0f, 0, 6}).agent->SetEnabled(false);
        a[i].lives = 100.0f;
    }
    auto loaded = a.s.Ctx().content.LoadTemplate("templates/weapons/totem/totem");
    ASSERT_TRUE(loaded) << loaded.error;
    Engine::GameObject* placed = a.s.Ctx().assets.Instantiate(*loaded);
    ASSERT_TRUE(placed);
    auto* totem = placed->GetComponent<Weapons::TotemWeapon>();
    ASSERT_TRUE(totem);
    const int bolts = totem->killsToDeath;
    a.Start();
    Engine::Handle<Engine::GameObject> h(placed);
    ASSERT_TRUE(a.s.UpdateUntil(60 * 60, [&] { return !h; })) << "the totem never went";
    float lost = 0.0f;
    for (std::size_t i = 0; i < 5; ++i)
        lost += 100.0f - a[i].lives;
    // Each bolt that ended hit its own target once (the totem's damage 2), none more than once.
    EXPECT_GE(lost, 2.0f * static_cast<float>(bolts) - 6.0f);
    EXPECT_LE(lost, 2.0f * static_cast<float>(bolts + 2));
    EXPECT_EQ(a.Count<Weapons::DefendingTotemBullet>(), 0);
}

} // namespace
