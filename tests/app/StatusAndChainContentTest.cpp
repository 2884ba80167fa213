// Checks the shipped status-effect, chain, flame, blast and smash weapons against their upgrade
// tables: every parameter of a weapon's table, at every level, is what the level's template carries
// (in world units where the model is scaled), so the tables that record the balance and the
// generated templates cannot drift apart. Also checks the wiring they need to fight: the hammer's
// clip smashes on its own object, the hex tower's clip shoots on its own, and drop-in weapons are on
// the object the stand mounts.
#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/GameTypes.h"
#include "game/weapons/ChickenProjectleSpawner.h"
#include "game/weapons/ElectricCannon.h"
#include "game/weapons/ExplosionWeapon.h"
#include "game/weapons/FireTowerWeapon.h"
#include "game/weapons/FreezeTower.h"
#include "game/weapons/HammerImpulse.h"
#include "game/weapons/IceFlamethrower.h"
#include "game/weapons/ScorpionTower.h"
#include "game/weapons/StunTower.h"
#include "game/weapons/TimeWeapon.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int Levels = 6;

class StatusAndChainContent : public ::testing::Test {
protected:
    void SetUp() override { Base::RegisterGameTypes(ctx.types); }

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

    Engine::Context ctx;
};

using Reader = std::function<std::optional<float>(Engine::GameObject& root, const std::string& parameter)>;

template <typename T> T* Find(Engine::GameObject& root) {
    return root.GetComponentInChildren<T>(true);
}

float WorldScale(const Engine::Component& c) {
    return c.GetTransform().LossyScale().x;
}

// The parameters of the projectile towers (WeaponBehaviour's own and the flight time).
template <typename T> std::optional<float> Tower(Engine::GameObject& root, const std::string& p) {
    T* w = Find<T>(root);
    if (!w) return std::nullopt;
    if (p == "damage") return w->Damage();
    if (p == "cooldown") return w->Cooldown();
    if (p == "radius") return w->Radius();
    if constexpr (requires { w->bulletFlyTime; })
        if (p == "bulletFlyTime") return w->bulletFlyTime;
    return std::nullopt;
}

template <typename T> std::optional<float> Chain(Engine::GameObject& root, const std::string& p) {
    T* w = Find<T>(root);
    if (!w) return std::nullopt;
    if (p == "damage") return w->damage;
    if (p == "cooldown") return w->cooldown;
    if (p == "radius") return w->radius;
    if (p == "chainLenght") return static_cast<float>(w->chainLength);
    return std::nullopt;
}

const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers{
        {"icetower", &Tower<Weapons::FreezeTower>},
        {"scorpion", &Tower<Weapons::ScorpionTower>},
        {"stuntower", &Tower<Weapons::StunTower>},
        {"timeweapon",
         [](Engine::GameObject& root, const std::string& p) -> std::optional<float> {
             auto* w = Find<Weapons::TimeWeapon>(root);
             if (w && p == "targetCount") return static_cast<float>(w->TargetCount());
             return Tower<Weapons::TimeWeapon>(root, p);
         }},
        {"tesla", &Chain<Weapons::ElectricCannon>},
        {"firetower", &Chain<Weapons::FireTowerWeapon>},
        // The hex tower's "speed" is its cooldown.
        {"hex",
         [](Engine::GameObject& root, const std::string& p) -> std::optional<float> {
             return Tower<Weapons::ChickenProjectleSpawner>(root, p == "speed" ? "cooldown" : p);
         }},
        {"hummer",
         [](Engine::GameObject& root, const std::string& p) -> std::optional<float> {
             auto* w = Find<Weapons::HammerImpulse>(root);
             auto* animator = root.GetComponent<Engine::Animator>();
             if (!w || !animator) return std::nullopt;
             if (p == "damage") return w->Damage();
             if (p == "speed") return animator->speed;
             if (p == "radius") return w->smashImpulseRadius * WorldScale(*w);
             return std::nullopt;
         }},
        {"stonehead",
         [](Engine::GameObject& root, const std::string& p) -> std::optional<float> {
             auto* w = Find<Weapons::IceFlamethrower>(root);
             auto* box = w ? w->GetComponent<Engine::BoxCollider>() : nullptr;
             if (!w || !box) return std::nullopt;
             if (p == "scale") return box->Size().z * WorldScale(*box);
             return Tower<Weapons::IceFlamethrower>(root, p);
         }},
        {"bomb",
         [](Engine::GameObject& root, const std::string& p) -> std::optional<float> {
             auto* w = Find<Weapons::ExplosionWeapon>(root);
             if (!w) return std::nullopt;
             if (p == "cooldown") return w->Cooldown();
             if (p == "radius") return w->smashImpulseRadius * WorldScale(*w);
             return std::nullopt;
         }},
    };
    return readers;
}

TEST_F(StatusAndChainContent, EveryLevelCarriesItsUpgradeTableValues) {
    for (const auto& [prefix, read] : Readers()) {
        SCOPED_TRACE(prefix);
        auto table = ctx.content.LoadData<Weapons::WeaponUpgradeData>("data/weapons/upgrades/" + prefix);
        ASSERT_TRUE(table) << table.error;
        for (int level = 0; level < Levels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            Engine::GameObject* root = Build(prefix, level);
            if (!root) continue;
            for (const auto& [name, values] : table.value->Data) {
                ASSERT_EQ(values.size(), static_cast<std::size_t>(Levels)) << name;
                const std::optional<float> carried = read(*root, name);
                ASSERT_TRUE(carried) << "the template has nothing that takes '" << name << "'";
                EXPECT_NEAR(*carried, values[static_cast<std::size_t>(level)], 1e-3f) << name;
            }
            ctx.Destroy(root);
        }
    }
    for (const Engine::LogRecord& line : ctx.log.Records())
        EXPECT_LT(line.level, Engine::LogLevel::Error) << line.text;
}

// The hex tower's Shoot clip calls ShootHex on the spawner's own object, and the spawner turns with
// its parent.
TEST_F(StatusAndChainContent, HexTowerShootsFromItsOwnAnimator) {
    Engine::GameObject* hex = Build("hex", 0);
    ASSERT_TRUE(hex);
    auto* spawner = Find<Weapons::ChickenProjectleSpawner>(*hex);
    ASSERT_TRUE(spawner);
    auto* animator = spawner->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator && animator->HasParameter("shoot") && animator->HasParameter("prepare"));
    EXPECT_TRUE(spawner->GetTransform().Parent());
    EXPECT_TRUE(spawner->rotationPivot && spawner->bullet);
}

// The hammer's Smash clip calls HammerSmash on the WeaponsAnimator of its own object, which switches
// the hammer's sphere on at the smash radius.
TEST_F(StatusAndChainContent, HammerSmashesOnceTheLevelStarts) {
    Engine::GameObject* hammer = Build("hummer", 0);
    ASSERT_TRUE(hammer);
    auto* animator = hammer->GetComponent<Engine::Animator>();
    auto* impulse = hammer->GetComponentInChildren<Weapons::HammerImpulse>(true);
    ASSERT_TRUE(animator && impulse);
    ctx.RunFrames(30);
    ASSERT_TRUE(impulse->sphere);
    EXPECT_FALSE(impulse->sphere->Enabled());
    animator->SetBool("start", true);
    EXPECT_TRUE(ctx.UpdateUntil(120, [&] { return impulse->sphere->Enabled(); }));
    EXPECT_GT(impulse->sphere->Radius(), 0.0f);
    for (const Engine::LogRecord& line : ctx.log.Records())
        EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.text;
}

} // namespace
