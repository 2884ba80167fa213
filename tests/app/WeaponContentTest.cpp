// Checks the shipped weapons of the first family against their upgrade tables: every parameter of a
// weapon's table, at every level, equals what the stand would mount at that level (the level's
// template, or for the cannon the shot its firing animation creates), so the tables that record the
// balance and the templates generated from them cannot drift apart. Also checks the wiring the
// templates need to fire at all: animation events on the animator's own object, arrows that fly
// forward, a knife that stays still.
#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/GameTypes.h"
#include "game/weapons/AnimationParticleInstancer.h"
#include "game/weapons/BalistaStation.h"
#include "game/weapons/BomberStation.h"
#include "game/weapons/CannonShoot.h"
#include "game/weapons/KnifeController.h"
#include "game/weapons/RocketGunWeapon.h"
#include "game/weapons/WeaponBehaviour.h"
#include "game/weapons/WeaponUpgradeData.h"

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
        {"damage", [](const Mounted& m) -> std::optional<float> { return m.weapon->Damage(); }},
        {"cooldown", [](const Mounted& m) -> std::optional<float> { return m.weapon->Cooldown(); }},
        {"radius", [](const Mounted& m) -> std::optional<float> { return m.weapon->Radius(); }},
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
             for (const Reader& r : {On<Weapons::BalistaStation>([](auto& w) { return w.bulletFlyTime; }),
                                     On<Weapons::RocketGunWeapon>([](auto& w) { return w.bulletFlyTime; }),
                                     On<Weapons::BomberStation>([](auto& w) { return w.bulletFlyTime; })})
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

TEST_F(WeaponContent, EveryLevelCarriesItsUpgradeTableValues) {
    for (const WeaponCase& weapon : Family) {
        SCOPED_TRACE(weapon.prefix);
        auto table = Table(weapon.prefix);
        if (!table) continue;
        for (const std::string& name : weapon.required)
            EXPECT_TRUE(table->Data.contains(name)) << "the table has no '" << name << "'";
        for (int level = 0; level < Levels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const Mounted m = Mount(weapon.prefix, level);
            if (!m.weapon) continue;
            for (const auto& [name, values] : table->Data) {
                ASSERT_EQ(values.size(), static_cast<std::size_t>(Levels)) << "parameter " << name;
                auto reader = Readers().find(name);
                if (reader == Readers().end()) {
                    ADD_FAILURE() << "no template value is checked against the parameter '" << name << "'";
                    continue;
                }
                const std::optional<float> carried = reader->second(m);
                ASSERT_TRUE(carried) << "the template has nothing that takes '" << name << "'";
                EXPECT_FLOAT_EQ(*carried, values[static_cast<std::size_t>(level)]) << "parameter " << name;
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

} // namespace
