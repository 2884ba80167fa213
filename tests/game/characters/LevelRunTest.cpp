// Checks whole levels of a tiny fixture: a crowd placed by the spawner on a real navigation mesh,
// started as the stands start it. With a scripted attacker that queues a kill now and then, every
// character dies and the level is won once; with no attacker every character walks to the chest and
// the level is lost exactly once.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterSpawner.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/TotemControlller.h"
#include "game/common/GameTypes.h"

#include <gtest/gtest.h>

namespace {

using CharactersLogic::CharacterController;
using CharactersLogic::CharactersBase;

// Queues a plain kill on the first living character every `period` seconds while the level runs.
class ScriptedAttacker : public Engine::Component {
public:
    float period = 0.3f;
    void Update() override {
        CharactersBase* roster = CharactersBase::Instance.Get();
        if (!roster || !roster->start()) return;
        if ((elapsed += Ctx().time.DeltaTime()) < period) return;
        elapsed = 0;
        for (auto& [guid, character] : roster->Characters) {
            CharacterController* c = character.Get();
            if (!c || !c->GetGameObject().ActiveInHierarchy() || c->QueuedRequests() > 0) continue;
            c->Damage(
                "Knife", [](CharacterController& dying) { dying.ClassicDeath("Knife"); }, true, 1000.0f);
            return;
        }
    }

private:
    float elapsed = 0;
};

struct FixtureLevel {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    CharactersBase* roster = nullptr;
    int wins = 0, losses = 0;

    explicit FixtureLevel(int crowd) {
        folder.Write("templates/walker.json", R"({"name": "Walker", "components": [
            {"type": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]}},
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "NavMeshAgent", "fields": {"speed": 4, "radius": 0.4}},
            {"type": "CharacterController", "fields": {"totemRadius": 1.6}}]})");
        Base::RegisterGameTypes(s.Ctx().types);
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        s.Ctx().assets.SetLoadFrames(0);

        // A straight path 30 units long; the crowd stands at one end, the chest at the other.
        Engine::GameObject* ground = s.Create("Ground");
        s.Ctx().world.BeginBatch();
        ground->AddComponent<Engine::NavMeshSurface>();
        Engine::GameObject* path = s.Create("Path", &ground->GetTransform());
        path->GetTransform().SetPosition({0, -0.5f, 15});
        path->AddComponent<Engine::BoxCollider>()->SetSize({8, 1, 34});
        s.Ctx().world.EndBatch();
        auto* area = s.Create("Area")->AddComponent<AreaSpawner::Curve>();
        area->GetTransform().SetPosition({0, 0, 2});
        area->points = {{-2, 0, -1.5f}, {2, 0, -1.5f}, {2, 0, 1.5f}, {-2, 0, 1.5f}};
        Engine::Transform& chest = s.Create("Chest")->GetTransform();
        chest.SetPosition({0, 0, 29});

        auto group = std::make_shared<LevelsData::CharacterGroup>();
        group->LoadedCharacters.push_back(
            s.Ctx().assets.LoadTemplate(Engine::AssetRef<Engine::ObjectTemplate>("templates/walker")));
        auto level = std::make_shared<LevelsData::Level>();
        level->spawnUnits = {{group, crowd}};

        roster = s.Create("Roster")->AddComponent<CharactersBase>();
        roster->target = &chest;
        Engine::GameObject* spawnerObject = s.Create("Spawner");
        spawnerObject->SetActive(false);
        auto* spawner = spawnerObject->AddComponent<AreaSpawner::CharacterSpawner>();
        spawner->level = level;
        spawner->charactersBase = roster;
        roster->spawner = spawner;
        spawnerObject->SetActive(true);
        roster->OnWin.AddListener([this] { ++wins; });
        roster->OnLose.AddListener([this] { ++losses; });
        roster->isInTest = true;
    }

    // As the stands do when the last one is filled: OnStart, and the walk a second later.
    void StartLevel() {
        s.Step(3); // the crowd is placed and subscribed
        roster->OnStart.Invoke();
        s.UpdateUntil(60, [] { return false; });
        roster->StartMovement();
    }
};

TEST(LevelRun, AScriptedAttackerKillsTheCrowdAndTheLevelIsWonOnce) {
    FixtureLevel level(12);
    level.s.Create("Attacker")->AddComponent<ScriptedAttacker>();
    level.StartLevel();
    ASSERT_TRUE(level.s.UpdateUntil(60 * 30, [&] { return level.wins > 0 || level.losses > 0; }));
    level.s.Step(60);
    EXPECT_EQ(level.wins, 1);
    EXPECT_EQ(level.losses, 0);
    EXPECT_EQ(level.roster->Lives(), 3);
    EXPECT_EQ(level.roster->counter, 0);
}

TEST(LevelRun, WithNoAttackerTheCrowdReachesTheChestAndTheLevelIsLostOnce) {
    FixtureLevel level(6);
    // The chest's next point lies beyond it: on defeat the characters still walking head there.
    Engine::Transform& next = level.s.Create("Next")->GetTransform();
    next.SetPosition({0, 0, 31});
    level.roster->totemControlller =
        level.s.Create("ChestBody")->AddComponent<CharactersLogic::TotemControlller>();
    level.roster->totemControlller->next = &next;
    level.StartLevel();
    ASSERT_TRUE(level.s.UpdateUntil(60 * 30, [&] { return level.losses > 0; }));
    int headingOn = 0;
    for (auto& [guid, character] : level.roster->Characters)
        if (CharacterController* c = character.Get(); c && c->GetGameObject().ActiveInHierarchy())
            headingOn += Engine::Vector3::Distance(c->agent->Destination(), next.Position()) < 0.5f;
    EXPECT_GT(headingOn, 0);
    level.s.Step(60 * 5); // the rest of the crowd arrives too
    EXPECT_EQ(level.losses, 1);
    EXPECT_EQ(level.wins, 0);
    EXPECT_LE(level.roster->Lives(), 0);
    EXPECT_TRUE(level.s.Ctx().log.Contains("LOSE"));
}

} // namespace
