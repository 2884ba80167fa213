// Field tables: every field kind the game uses reads from content, a derived class sees its base's
// fields and methods, and Awake of a template instance sees every field already set.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs field tables against real content: each loading test writes JSON into a ContentFolder,
// registers its types on the scenario's context, opens the folder, loads and compares the result
// with the numbers in the JSON. The static Fields functions tie JSON keys to members, and Inherit
// pulls a base's entries into a derived table. Registration comes before Open, and Open before a
// load. Member initializers differ from most values written in the JSON, so a field that was not
// read shows up as a mismatch. One test skips content and compares two tables directly.
enum class Biom { Abstract = 0, Robots = 1, Water = 2 };
// These are the words content may write for a Biom: "Water" reads as Biom::Water. A plain number
// works as well, as byNumber shows.
void EnumNames(Engine::EnumTable<Biom>& t) {
    t.Value("Abstract", Biom::Abstract).Value("Robots", Biom::Robots).Value("Water", Biom::Water);
}

// A record nested inside a component's list. Its initializers stand in for keys an entry leaves
// out, so {"count": 5} keeps biom at Abstract.
struct SpawnUnit {
    int count = 0;
    Biom biom = Biom::Abstract;
    static void Fields(Engine::FieldTable<SpawnUnit>& t) {
        t.Field("count", &SpawnUnit::count).Field("biom", &SpawnUnit::biom);
    }
};

// Not registered under a type name of its own; its entries reach content through Cannon's Inherit.
// shots is left out of the table, so it is not a content field.
class WeaponBase : public Engine::Component {
public:
    float cooldown = 1;
    std::string prefix = "none";
    int shots = 0;
    void Shoot() { ++shots; }
    static void Fields(Engine::FieldTable<WeaponBase>& t) {
        t.Field("cooldown", &WeaponBase::cooldown)
            .Field("prefix", &WeaponBase::prefix)
            .Method("Shoot", &WeaponBase::Shoot);
    }
};

class Cannon : public WeaponBase {
public:
    bool flag = false;
    unsigned char small = 0;
    double precise = 0;
    Engine::Vector2 v2;
    Engine::Vector3 v3;
    Engine::Quaternion turn;
    Engine::Color tint;
    Engine::Color hex;
    Engine::LayerMask mask;
    Biom byName = Biom::Abstract;
    Biom byNumber = Biom::Abstract;
    std::vector<SpawnUnit> units;
    std::vector<std::vector<int>> grid;
    std::map<std::string, float> named;
    // What Awake saw.
    float cooldownAtAwake = -1;
    // Starts at 0 so that an Awake that ran too early, or not at all, differs from the expected 2.
    std::size_t unitsAtAwake = 0;
    // Copies instead of checking, so the test can compare these values after Instantiate returns.
    void Awake() override {
        cooldownAtAwake = cooldown;
        unitsAtAwake = units.size();
    }
    static void Fields(Engine::FieldTable<Cannon>& t) {
        // Inherit comes first, which puts the base's names ahead of flag; the name order is
        // checked below.
        t.Inherit<WeaponBase>()
            .Field("flag", &Cannon::flag)
            .Field("small", &Cannon::small)
            .Field("precise", &Cannon::precise)
            .Field("v2", &Cannon::v2)
            .Field("v3", &Cannon::v3)
            .Field("turn", &Cannon::turn)
            .Field("tint", &Cannon::tint)
            .Field("hex", &Cannon::hex)
            .Field("mask", &Cannon::mask)
            .Field("byName", &Cannon::byName)
            .Field("byNumber", &Cannon::byNumber)
            .Field("units", &Cannon::units)
            .Field("grid", &Cannon::grid)
            .Field("named", &Cannon::named);
    }
};

// Declares no table of its own: it has exactly its base's fields.
class SilentCannon : public Cannon {};

TEST(FieldTable, ReadsEveryKindAndInheritsBaseFields) {
    Testing::ContentFolder folder;
    // Gives the layer names their bit numbers; the mask in the template is written with these
    // names.
    folder.Write("project.json", R"({"layers": {"8": "Stand", "10": "Ghost"}})");
    folder.Write("templates/cannon.json", R"({"name": "Cannon", "components": [{"type": "Cannon", "fields": {
        "cooldown": 2.5, "prefix": "cannon", "flag": true, "small": 200, "precise": 0.125,
        "v2": [1, 2], "v3": [1, 2, 3], "turn": [0, 90, 0], "tint": [0.5, 0.25, 1], "hex": "#FF000080",
        "mask": ["Stand", "Ghost"], "byName": "Water", "byNumber": 1,
        "units": [{"count": 3, "biom": "Robots"}, {"count": 5}], "grid": [[1], [2, 3]],
        "named": {"a": 1.5}}}]})");
    Testing::Scenario s;
    auto& ctx = s.Ctx();
    ctx.types.AddComponent<Cannon>("Cannon");
    ASSERT_EQ(ctx.content.Open(folder.Path()), "");
    auto t = ctx.content.LoadTemplate("templates/cannon");
    ASSERT_TRUE(t) << t.error;
    Engine::GameObject* go = ctx.assets.Instantiate(*t);
    ASSERT_NE(go, nullptr);
    auto* c = go->GetComponent<Cannon>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->cooldown, 2.5f);
    EXPECT_EQ(c->prefix, "cannon");
    EXPECT_TRUE(c->flag);
    // 200 is above 127, so it would not survive a signed char.
    EXPECT_EQ(c->small, 200);
    EXPECT_DOUBLE_EQ(c->precise, 0.125);
    EXPECT_FLOAT_EQ(c->v2.y, 2);
    EXPECT_FLOAT_EQ(c->v3.z, 3);
    // [0, 90, 0] is read as angles in degrees: a quarter turn about y carries Forward onto +x,
    // leaving z near 0 within rounding.
    const Engine::Vector3 forward = c->turn * Engine::Vector3::Forward();
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
    EXPECT_FLOAT_EQ(c->tint.g, 0.25f);
    EXPECT_FLOAT_EQ(c->tint.a, 1);
    EXPECT_FLOAT_EQ(c->hex.r, 1);
    // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(c->hex.a, 128 / 255.0f, 1e-6);
    // Stand is layer 8 and Ghost is layer 10, so the mask is 256 + 1024 = 1280.
    EXPECT_EQ(c->mask.value, (1u << 8) | (1u << 10));
    EXPECT_EQ(c->byName, Biom::Water);
    EXPECT_EQ(c->byNumber, Biom::Robots);
    ASSERT_EQ(c->units.size(), 2u);
    EXPECT_EQ(c->units[0].biom, Biom::Robots);
    EXPECT_EQ(c->units[1].count, 5);
    EXPECT_EQ(c->units[1].biom, Biom::Abstract); // not written: keeps the record's default
    EXPECT_EQ(c->grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_FLOAT_EQ(c->named.at("a"), 1.5f);
    EXPECT_FLOAT_EQ(c->cooldownAtAwake, 2.5f);
    EXPECT_EQ(c->unitsAtAwake, 2u);
}

// No object is created here: both tables are filled through DescribeFields and must list the same
// names in the same order.
TEST(FieldTable, ClassWithoutItsOwnTableUsesItsBases) {
    Engine::FieldTable<SilentCannon> table;
    Engine::DescribeFields(table);
    Engine::FieldTable<Cannon> cannon;
    Engine::DescribeFields(cannon);
    EXPECT_EQ(table.Names(), cannon.Names());
    EXPECT_TRUE(table.Names().starts_with("cooldown, prefix, flag"));
    // The single method is inherited twice over, from WeaponBase through Cannon.
    ASSERT_EQ(table.Methods().size(), 1u);
    EXPECT_EQ(table.Methods()[0].name, "Shoot");
}

class Settings : public Engine::DataAsset {
public:
    int lives = 3;
    static void Fields(Engine::FieldTable<Settings>& t) { t.Field("lives", &Settings::lives); }
};
class BossSettings : public Settings {
public:
    float scale = 1;
    static void Fields(Engine::FieldTable<BossSettings>& t) {
        t.Inherit<Settings>().Field("scale", &BossSettings::scale);
    }
};

TEST(FieldTable, DataAssetsAreSharedAndInheritFields) {
    Testing::ContentFolder folder;
    folder.Write("data/boss.json", R"({"type": "BossSettings", "fields": {"lives": 9, "scale": 2}})");
    Testing::Scenario s;
    auto& ctx = s.Ctx();
    ctx.types.AddDataAsset<Settings>("Settings");
    ctx.types.AddDataAsset<BossSettings>("BossSettings");
    ASSERT_EQ(ctx.content.Open(folder.Path()), "");
    auto boss = ctx.content.LoadData<BossSettings>("data/boss");
    ASSERT_TRUE(boss) << boss.error;
    EXPECT_EQ(boss->lives, 9);
    EXPECT_FLOAT_EQ(boss->scale, 2);
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(boss->Name(), "boss");
    // The base type finds the same object.
    auto asBase = ctx.content.LoadData<Settings>("data/boss");
    // Comparing addresses shows that both loads share one object, so a change made through one is
    // seen through the other.
    EXPECT_EQ(asBase.value.get(), boss.value.get());
}

} // namespace
