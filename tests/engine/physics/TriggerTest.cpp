// Checks trigger callbacks: one enter per overlap, exit when the shapes part, when either side is
// disabled, deactivated or destroyed, the delivery order, destroying an object from inside
// OnTriggerEnter, and the current-overlaps list.
#include "Scenario.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Vector3;

// Writes "<own object> enter|exit <other object>" to a shared journal; can destroy the other object
// on enter.
class TriggerProbe : public Engine::Component {
public:
    explicit TriggerProbe(std::vector<std::string>& journal) : journal(journal) {}
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name());
        if (other.GetGameObject().CompareTag(destroyTag)) Ctx().Destroy(&other.GetGameObject());
    }
    void OnTriggerExit(Collider& other) override {
        journal.push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name());
    }
    std::string destroyTag = "-"; // objects of this tag are destroyed on entering

private:
    std::vector<std::string>& journal;
};

class Triggers : public ::testing::Test {
protected:
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            s.Ctx().Step(s.Ctx().time.FixedDeltaTime());
    }
    // A character as the game makes it: a kinematic body with a trigger capsule.
    GameObject* Character(const char* name, Vector3 position) {
        GameObject* go = s.Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
        go->AddComponent<TriggerProbe>(journal);
        return go;
    }
    // A weapon's static trigger zone without a body.
    GameObject* Zone(const char* name, Vector3 position, float radius = 1.0f) {
        GameObject* go = s.Create(name);
        go->GetTransform().SetPosition(position);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        go->AddComponent<TriggerProbe>(journal);
        return go;
    }

    Testing::Scenario s;
    std::vector<std::string> journal;
};

TEST_F(Triggers, EnterOnceWhileOverlappingThenExitOnLeaving) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    GameObject* walker = Character("walker", {5, 0, 0});
    Steps(3);
    EXPECT_TRUE(journal.empty());
    walker->GetTransform().SetPosition({0.5f, 0, 0});
    Steps(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
    auto inside = s.Ctx().physics.TriggerOverlaps(*zone->GetComponent<Collider>());
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(&inside[0]->GetGameObject(), walker);
    journal.clear();
    walker->GetTransform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
    EXPECT_TRUE(s.Ctx().physics.TriggerOverlaps(*zone->GetComponent<Collider>()).empty());
}

TEST_F(Triggers, EntersOfOneStepComeInCreationOrder) {
    Character("c1", {10, 0, 0});
    Character("c2", {10, 0, 0.2f});
    Steps(1);
    // Both characters overlap each other (both triggers) from the start.
    EXPECT_EQ(journal, (std::vector<std::string>{"c1 enter c2", "c2 enter c1"}));
    Zone("zone", {0, 0, 0}, 2.0f);
    journal.clear();
    for (const char* name : {"c2", "c1"})
        s.Ctx().world.Find(name)->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c1 enter zone", "zone enter c1", "c2 enter zone", "zone enter c2"}));
}

// Each way of ending an overlap by removing one side delivers one exit to the side that stays.
struct Removal {
    const char* name;
    void (*remove)(Testing::Scenario&, GameObject&);
};

class TriggerRemoval : public Triggers, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemoval, ExitReachesTheOtherSideOnce) {
    Zone("zone", {0, 0, 0});
    GameObject* walker = Character("walker", {0, 0, 0});
    Steps(1);
    ASSERT_EQ(journal.size(), 2u);
    journal.clear();
    GetParam().remove(s, *walker);
    Steps(3);
    EXPECT_EQ(journal, std::vector<std::string>{"zone exit walker"});
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerRemoval,
    ::testing::Values(Removal{"Destroyed",
                              [](Testing::Scenario& s, GameObject& go) { s.Ctx().Destroy(&go); }},
                      Removal{"Deactivated", [](Testing::Scenario&, GameObject& go) { go.SetActive(false); }},
                      Removal{"ColliderDestroyed",
                              [](Testing::Scenario& s, GameObject& go) {
                                  s.Ctx().Destroy(go.GetComponent<Collider>());
                                  s.Ctx().Destroy(go.GetComponent<TriggerProbe>());
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, DisabledColliderTellsItsOwnObjectToo) {
    Zone("zone", {0, 0, 0});
    GameObject* walker = Character("walker", {0, 0, 0});
    Steps(1);
    journal.clear();
    walker->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
    journal.clear();
    walker->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
}

TEST_F(Triggers, DestroyingTheOtherObjectInsideEnterIsSafe) {
    GameObject* zone = Zone("zone", {0, 0, 0}, 3.0f);
    zone->GetComponent<TriggerProbe>()->destroyTag = "Victim";
    Character("a", {0, 0, 0})->SetTag("Victim");
    Character("b", {0.5f, 0, 0})->SetTag("Victim");
    Zone("later", {0, 0, 0.5f}, 3.0f);
    Steps(4);
    // Pairs go by creation order: the zone meets and destroys a, then b; the destroyed characters get
    // no callbacks and their other enters (a-b, a-later, b-later) are dropped; the zone and the later
    // zone meet normally; at the next step the zone sees a and b leave.
    const std::vector<std::string> expected{"zone enter a",     "zone enter b", "zone enter later",
                                            "later enter zone", "zone exit a",  "zone exit b"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(s.Ctx().world.Find("a"), nullptr);
    EXPECT_EQ(s.Ctx().world.Find("b"), nullptr);
}

TEST_F(Triggers, FallingDynamicBodyPassesThroughAZone) {
    Zone("zone", {0, 0, 0});
    GameObject* piece = s.Create("piece");
    piece->GetTransform().SetPosition({0, 3, 0});
    piece->AddComponent<Engine::Rigidbody>();
    piece->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    auto* box = piece->AddComponent<Engine::BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({0.3f, 0.3f, 0.3f});
    piece->AddComponent<TriggerProbe>(journal);
    Steps(80);
    // Each of the body's two colliders enters and leaves once; the box rides 0.5 above the sphere.
    const std::vector<std::string> expected{"zone enter piece", "piece enter zone", "zone enter piece",
                                            "piece enter zone", "zone exit piece",  "piece exit zone",
                                            "zone exit piece",  "piece exit zone"};
    EXPECT_EQ(journal, expected);
    EXPECT_LT(piece->GetTransform().Position().y, -1.5f);
}

TEST_F(Triggers, StaticSolidsDoNotMeetEachOther) {
    GameObject* a = s.Create("a");
    a->AddComponent<Engine::BoxCollider>();
    a->AddComponent<TriggerProbe>(journal);
    GameObject* b = s.Create("b");
    b->AddComponent<Engine::BoxCollider>();
    b->AddComponent<TriggerProbe>(journal);
    Steps(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, LayerMatrixKeepsLayersApart) {
    s.Ctx().physics.SetLayerCollision(8, 9, false);
    Zone("zone", {0, 0, 0})->SetLayer(8);
    GameObject* walker = Character("walker", {0, 0, 0});
    walker->SetLayer(9);
    Steps(2);
    EXPECT_TRUE(journal.empty());
    s.Ctx().physics.SetLayerCollision(8, 9, true);
    Steps(1);
    EXPECT_EQ(journal.size(), 2u);
}

// A crowd on a layer that does not meet itself, as the game's characters are: its members overlap
// each other without a callback, yet each meets the zone it walks into, a ray finds them, and one
// destroyed inside the zone leaves it.
TEST_F(Triggers, CrowdOnALayerThatIgnoresItselfStillMeetsOtherLayers) {
    s.Ctx().physics.SetLayerCollision(12, 12, false);
    Zone("zone", {0, 0, 0}, 1.5f)->SetLayer(8);
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 3; ++i) {
        crowd.push_back(Character(("c" + std::to_string(i)).c_str(), {0.3f * static_cast<float>(i), 0, 6}));
        crowd.back()->SetLayer(12);
    }
    Steps(2);
    EXPECT_TRUE(journal.empty());
    for (int step = 0; step < 40; ++step) {
        for (GameObject* c : crowd)
            c->GetTransform().SetPosition(c->GetTransform().Position() + Vector3{0, 0, -0.15f});
        Steps(1);
    }
    for (const char* name : {"c0", "c1", "c2"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), std::string("zone enter ") + name), journal.end())
            << name;
    for (const std::string& line : journal)
        EXPECT_FALSE(line.starts_with("c") && line.find(" c") != std::string::npos)
            << "crowd members met: " << line;
    Engine::RaycastHit hit;
    ASSERT_TRUE(s.Ctx().physics.Raycast({0.3f, 0, -20}, {0, 0, 1}, hit, 40.0f, Engine::LayerMask{1u << 12}));
    ASSERT_NE(hit.GetGameObject(), nullptr);
    EXPECT_EQ(hit.GetGameObject()->Name().front(), 'c') << hit.GetGameObject()->Name();
    journal.clear();
    s.Ctx().Destroy(crowd[1]);
    Steps(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "zone exit c1"), journal.end());
}

// A crowd member's small moves leave its broadphase entry and, until a pair needs it, its Bullet
// object as they were. Walking slowly into a zone and out again on such a layer, a character meets
// it at the very steps it does on an ordinary layer, even when a change of the layer matrix on the
// way makes every entry of the broadphase anew.
TEST(CrowdTriggers, ComeAtTheSameStepsAsOnAnOrdinaryLayer) {
    auto walk = [](int layer) {
        Testing::Scenario s;
        std::vector<std::string> journal;
        s.Ctx().physics.SetLayerCollision(20, 20, false);
        GameObject* zone = s.Create("zone");
        zone->SetLayer(22);
        auto* sphere = zone->AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        zone->AddComponent<TriggerProbe>(journal);
        GameObject* walker = s.Create("walker");
        walker->SetLayer(layer);
        walker->GetTransform().SetPosition({-2, 0, 0});
        walker->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        walker->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
        std::vector<std::string> steps;
        for (int step = 0; step < 200; ++step) {
            walker->GetTransform().SetPosition({-2.0f + 0.02f * static_cast<float>(step), 0, 0});
            if (step == 30) s.Ctx().physics.SetLayerCollision(23, 24, false);
            s.Ctx().Step(s.Ctx().time.FixedDeltaTime());
            for (const std::string& line : journal)
                steps.push_back(std::to_string(step) + " " + line);
            journal.clear();
        }
        return steps;
    };
    const std::vector<std::string> crowd = walk(20), ordinary = walk(21);
    ASSERT_EQ(crowd.size(), 2u);
    EXPECT_EQ(crowd, ordinary);
}

// The step reads a collider again only when its transform moved or it was marked by a change of its
// own; a change of size, centre, trigger flag or layer on colliders that stand still must count at
// once.
struct StillChange {
    const char* name;
    float otherAt;     // the other collider's x; the zone (radius 1) stands at the origin
    bool otherTrigger; // else both are solids, which do not meet
    void (*change)(GameObject& zone, GameObject& other);
    const char* expected; // the zone's callback in the step after the change
};

void PrintTo(const StillChange& c, std::ostream* os) {
    *os << c.name;
}

class StillColliderChange : public Triggers, public ::testing::WithParamInterface<StillChange> {};

TEST_P(StillColliderChange, TakesEffectAtTheNextStep) {
    const StillChange& c = GetParam();
    s.Ctx().physics.SetLayerCollision(8, 9, false);
    GameObject* zone = Zone("zone", {0, 0, 0});
    zone->SetLayer(8);
    GameObject* other = Character("other", {c.otherAt, 0, 0});
    other->GetComponent<Engine::CapsuleCollider>()->SetIsTrigger(c.otherTrigger);
    if (!c.otherTrigger) zone->GetComponent<Engine::SphereCollider>()->SetIsTrigger(false);
    Steps(2);
    journal.clear();
    c.change(*zone, *other);
    Steps(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, StillColliderChange,
    ::testing::Values(StillChange{"radius", 3.0f, true,
                                  [](GameObject& zone, GameObject&) {
                                      zone.GetComponent<Engine::SphereCollider>()->SetRadius(4);
                                  },
                                  "zone enter other"},
                      StillChange{"centre", 3.0f, true,
                                  [](GameObject& zone, GameObject&) {
                                      zone.GetComponent<Engine::SphereCollider>()->SetCenter({3, 0, 0});
                                  },
                                  "zone enter other"},
                      StillChange{"layer", 0.5f, true,
                                  [](GameObject&, GameObject& other) { other.SetLayer(9); },
                                  "zone exit other"},
                      StillChange{"trigger", 0.5f, false,
                                  [](GameObject& zone, GameObject&) {
                                      zone.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
                                  },
                                  "zone enter other"}),
    [](const ::testing::TestParamInfo<StillChange>& info) { return std::string(info.param.name); });

} // namespace
