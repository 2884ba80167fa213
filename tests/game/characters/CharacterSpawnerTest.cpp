// Checks the spawner: each area's quota, the crowd list built from the level's copy (the
// double-crowd cheat, units without characters), the placing inside the areas with the group's
// scale and lives, and every character's Guid name leading back to it through the roster.
#include "game/characters/CharacterSpawner.h"

#include "ContentFolder.h"
#include "GameScenario.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelSettings.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using AreaSpawner::CharacterSpawner;
using CharactersLogic::CharacterController;
using CharactersLogic::CharactersBase;

// Each area gets total / areas and the first also takes the whole remainder: 10 over 3 is 3 each
// with 1 left, so {4, 3, 3}, while 2 over 4 is 0 each with 2 left, so {2, 0, 0, 0}. With no areas
// the result must be an empty list, not a division by zero.
TEST(CharacterSpawner, QuotasGiveTheRemainderToTheFirstArea) {
    struct Case {
        int total;
        int areas;
        std::vector<int> quotas;
    };
    for (const Case& k : {Case{10, 3, {4, 3, 3}}, Case{7, 1, {7}}, Case{2, 4, {2, 0, 0, 0}},
                          Case{0, 2, {0, 0}}, Case{5, 0, {}}}) {
        EXPECT_EQ(CharacterSpawner::Quotas(k.total, k.areas), k.quotas) << k.total << " over " << k.areas;
    }
}

// Shared setup for the spawner tests. A test fills level->spawnUnits first and then calls
// Spawner(), which activates the spawner; the crowd itself appears in the following Step(). The
// folder is declared before the scenario so that it is destroyed after it.
struct SpawnLevel {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    CharactersBase* roster = nullptr;
    std::vector<AreaSpawner::Curve*> areas;
    std::shared_ptr<LevelsData::Level> level = std::make_shared<LevelsData::Level>();

    SpawnLevel() {
        // The scale of 1.5 differs from both 1 and the group scale of 2 used below, so a kept
        // template scale can be told from an overridden one.
        folder.Write("templates/walker.json", R"({"name": "Walker", "scale": [1.5, 1.5, 1.5],
            "components": [{"type": "CharacterController"}, {"type": "CapsuleCollider"}]})");
        folder.Write("templates/prop.json", R"({"name": "Prop"})");
        Base::RegisterGameTypes(s.Ctx().types);
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        // Without load frames a single Step() is enough for the templates to be ready and the
        // crowd placed.
        s.Ctx().assets.SetLoadFrames(0);
        roster = s.Create("Roster")->AddComponent<CharactersBase>();
        // Three triangle areas 100 units apart along x, the last one turned by 90 degrees.
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* go = s.Create("Area");
            go->GetTransform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
            if (i == 2) go->GetTransform().SetEulerAngles({0, 90, 0});
            auto* area = go->AddComponent<AreaSpawner::Curve>();
            area->points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
            areas.push_back(area);
        }
    }

    // A lives value of n gives a character n + 1 lives, so 2 is seen as 3.0 and 0 as 1.0. The
    // template goes through the asset loader, so the content folder must already be open.
    std::shared_ptr<LevelsData::CharacterGroup> Group(const char* templateId, int lives, float scale) {
        auto g = std::make_shared<LevelsData::CharacterGroup>();
        g->LoadedCharacters.push_back(
            s.Ctx().assets.LoadTemplate(Engine::AssetRef<Engine::ObjectTemplate>(templateId)));
        g->Lives = lives;
        g->Scale = scale;
        return g;
    }

    // The spawner is built inactive so that its creation sees the level, as a scene's would.
    CharacterSpawner* Spawner() {
        Engine::GameObject* go = s.Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<CharacterSpawner>();
        spawner->level = level;
        spawner->charactersBase = roster;
        // The link is needed both ways before activation: the spawner registers characters with
        // the roster, and the roster takes its counter from the spawner.
        roster->spawner = spawner;
        go->SetActive(true);
        return spawner;
    }
};

TEST(CharacterSpawner, PlacesTheWholeCrowdInItsAreasUnderFreshGuids) {
    struct Case {
        bool doubleCrowd;
        int enemies;
        std::vector<int> perArea;
    };
    // The unit counts 3 + 5 + 0 make 8, or 16 when doubled. Over three areas 8 is 2 each with 2
    // left for the first, and 16 is 5 each with 1 left, hence {4, 2, 2} and {6, 5, 5}.
    for (const Case& k : {Case{false, 8, {4, 2, 2}}, Case{true, 16, {6, 5, 5}}}) {
        SCOPED_TRACE(k.doubleCrowd);
        SpawnLevel l;
        // Set ahead of Spawner(), since the enemy count is expected to be doubled before the first
        // step.
        Base::CheatPanel::CheatPanelSettings::EnableDoubleCrowdMode = k.doubleCrowd;
        auto big = l.Group("templates/walker", 2, 2.0f);
        auto plain = l.Group("templates/walker", 0, 0.0f);
        l.level->spawnUnits = {{big, 3}, {plain, 5}, {big, 0}};
        CharacterSpawner* spawner = l.Spawner();
        EXPECT_EQ(CharacterSpawner::Instance.Get(), spawner);
        EXPECT_EQ(spawner->areas.size(), 3u);
        EXPECT_EQ(spawner->EnemyCount(), k.enemies);
        EXPECT_EQ(l.level->spawnUnits[0].Count, 3); // the catalogue's level is untouched
        l.s.Step();

        EXPECT_EQ(l.roster->counter, k.enemies);
        ASSERT_EQ(static_cast<int>(l.roster->Characters.size()), k.enemies);
        EXPECT_EQ(static_cast<int>(spawner->SpawnedUnits().size()), k.enemies);
        // One damage listener per character; a second one would run its queue twice in a tick.
        EXPECT_EQ(static_cast<int>(l.roster->OnApplyDamage.Count()), k.enemies);
        std::vector<int> perArea(3, 0);
        int big3 = 0;
        for (const auto& [guid, handle] : l.roster->Characters) {
            CharacterController* c = handle.Get();
            ASSERT_NE(c, nullptr);
            const std::string& name = c->GetGameObject().Name();
            EXPECT_EQ(name, guid.ToString());
            EXPECT_EQ(CharactersLogic::Guid::Parse(name), guid);
            CharacterController* found = nullptr;
            EXPECT_TRUE(l.roster->TryGetCharacter(name, found));
            EXPECT_EQ(found, c);

            const Engine::Transform& t = c->GetTransform();
            // The areas stand 100 apart and reach at most 1 unit along x, so rounding x / 100
            // recovers the area index: 200.7 gives 2. The range is asserted before the value is
            // used as an index.
            const int a = static_cast<int>(std::lround(t.Position().x / 100.0f));
            ASSERT_GE(a, 0);
            ASSERT_LT(a, 3);
            ++perArea[static_cast<std::size_t>(a)];
            // Undoing the area's transform lets one triangle test (x and z not negative, x + z at
            // most 1) serve the turned area too.
            const Engine::Vector3 local =
                l.areas[static_cast<std::size_t>(a)]->GetTransform().InverseTransformPoint(t.Position());
            EXPECT_GE(local.x, -1e-4f);
            EXPECT_GE(local.z, -1e-4f);
            EXPECT_LE(local.x + local.z, 1.0f + 1e-4f);
            EXPECT_NEAR(local.y, 0.0f, 1e-4f);
            EXPECT_NEAR(t.EulerAngles().y, a == 2 ? 90.0f : 0.0f, 0.01f);
            // A group scale of 0 keeps the template's own.
            if (c->lives == 3.0f) {
                ++big3;
                EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
            } else {
                EXPECT_FLOAT_EQ(c->lives, 1.0f);
                EXPECT_FLOAT_EQ(t.LocalScale().y, 1.5f);
            }
        }
        EXPECT_EQ(perArea, k.perArea);
        EXPECT_EQ(big3, k.doubleCrowd ? 6 : 3);
    }
}

TEST(CharacterSpawner, UnitsWithoutGroupOrControllerPlaceNothing) {
    SpawnLevel l;
    l.level->spawnUnits = {{nullptr, 4}, {l.Group("templates/prop", 1, 1.0f), 2}};
    CharacterSpawner* spawner = l.Spawner();
    // The count is the plain sum 4 + 2, although neither unit can place a character.
    EXPECT_EQ(spawner->EnemyCount(), 6);
    l.s.Step();
    EXPECT_TRUE(l.roster->Characters.empty());
    EXPECT_TRUE(l.s.Ctx().log.Contains("template 'templates/prop' has no CharacterController"));
    EXPECT_EQ(l.s.Ctx().world.FindObjectOfType<CharacterController>(true), nullptr);
}

TEST(CharacterSpawner, WithoutAreasNothingIsPlaced) {
    SpawnLevel l;
    for (auto* area : l.areas)
        l.s.Ctx().Destroy(&area->GetGameObject());
    // Lets the destruction finish before the spawner collects its areas on activation.
    l.s.Step();
    l.level->spawnUnits = {{l.Group("templates/walker", 1, 1.0f), 3}};
    CharacterSpawner* spawner = l.Spawner();
    EXPECT_TRUE(spawner->areas.empty());
    l.s.Step();
    EXPECT_TRUE(l.roster->Characters.empty());
}

// Object names serve as roster keys, so the text must parse back to the same Guid. The 36
// characters are 32 hex digits in groups of 8-4-4-4-12, which puts the dashes at 8, 13, 18 and 23.
TEST(Guid, TextFormRoundTripsAndOnlyTheStandardFormParses) {
    Engine::Random random(7);
    const CharactersLogic::Guid g = CharactersLogic::Guid::NewGuid(random);
    const std::string text = g.ToString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(text[i], '-');
    EXPECT_EQ(text[14], '4'); // version 4
    EXPECT_EQ(text.find_first_of("ABCDEF"), std::string::npos);
    EXPECT_EQ(CharactersLogic::Guid::Parse(text), g);
    std::string upper = text;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(CharactersLogic::Guid::Parse(upper), g);
    EXPECT_NE(CharactersLogic::Guid::NewGuid(random), g);
    // In order: empty, a plain word, one character short, a wrong character in place of the first
    // dash, and 37 characters with a digit there.
    for (std::string bad :
         {std::string(), std::string("Character"), text.substr(1), text.substr(0, 8) + "x" + text.substr(9),
          text.substr(0, 8) + "0" + text.substr(9) + "0"})
        EXPECT_FALSE(CharactersLogic::Guid::Parse(bad)) << bad;
}

} // namespace
