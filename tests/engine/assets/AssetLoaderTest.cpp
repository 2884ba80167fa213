// The asset loader: loads spread over frames with percent complete, a second load while one is under
// way, shared templates and independent instances, single-mode scene loads that keep survivors,
// activation held back, and instance release.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/content/TypeRegistry.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::AssetRef;
using Engine::LoadStatus;
using Engine::ObjectTemplate;
using Engine::SceneAsset;

class Health : public Engine::Component {
public:
    int lives = 1;
    int livesAtAwake = -1;
    void Awake() override { livesAtAwake = lives; }
    static void Fields(Engine::FieldTable<Health>& t) { t.Field("lives", &Health::lives); }
};

class AssetLoader : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("templates/chest.json",
                     R"({"name": "Chest", "components": [{"type": "Health", "fields": {"lives": 3}}],
                         "children": [{"name": "Lid"}]})");
        folder.Write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
        folder.Write("materials/gold.json", R"({"type": "MaterialAsset", "fields": {"color": [1, 0.8, 0]}})");
        folder.Write("scenes/a.json",
                     R"({"objects": [{"name": "A1"}, {"template": "templates/chest", "name": "A2"}]})");
        folder.Write("scenes/b.json", R"({"objects": [{"name": "B1", "components": [{"type": "Health"}]}]})");
        ctx().types.AddComponent<Health>("Health");
        ASSERT_EQ(ctx().content.Open(folder.Path()), "");
    }
    Engine::Context& ctx() { return s.Ctx(); }
    Engine::AssetLoader& assets() { return s.Ctx().assets; }

    Testing::ContentFolder folder;
    Testing::Scenario s;
};

TEST_F(AssetLoader, PercentCompleteMovesAcrossTheLoadFrames) {
    assets().SetLoadFrames(4);
    auto h = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/chest"));
    EXPECT_TRUE(h.IsValid());
    std::vector<float> seen{h.PercentComplete()};
    while (!h.IsDone() && seen.size() < 10) {
        s.Step();
        seen.push_back(h.PercentComplete());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(h.Status(), LoadStatus::Succeeded);
    ASSERT_TRUE(h.Result());
    EXPECT_EQ(h.Result()->Name(), "Chest");
}

TEST_F(AssetLoader, ZeroFramesLoadsInsideTheCall) {
    assets().SetLoadFrames(0);
    auto h = assets().LoadMaterial(AssetRef<Engine::MaterialAsset>("materials/gold"));
    ASSERT_TRUE(h.IsDone());
    ASSERT_TRUE(h.Result()) << h.Error();
    EXPECT_FLOAT_EQ(h.Result()->color.g, 0.8f);
}

TEST_F(AssetLoader, SecondLoadWhileOneIsUnderWaySharesTheTemplate) {
    assets().SetLoadFrames(3);
    auto first = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/chest"));
    s.Step();
    EXPECT_GT(first.PercentComplete(), 0);
    EXPECT_LT(first.PercentComplete(), 1);
    auto second = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/chest"));
    EXPECT_EQ(second.PercentComplete(), 0);
    ASSERT_TRUE(s.UpdateUntil(10, [&] { return first.IsDone(); }));
    EXPECT_FALSE(second.IsDone());
    ASSERT_TRUE(s.UpdateUntil(10, [&] { return second.IsDone(); }));
    EXPECT_EQ(first.Result().get(), second.Result().get());
    EXPECT_EQ(assets().References("templates/chest"), 2);
    assets().Release(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(first.Result());
    assets().Release(first); // a second release does nothing
    EXPECT_EQ(assets().References("templates/chest"), 1);
    assets().Release(second);
    EXPECT_EQ(assets().References("templates/chest"), 0);
    EXPECT_FALSE(ctx().content.IsLoaded("templates/chest"));
}

TEST_F(AssetLoader, FailedLoadReportsTheContentError) {
    assets().SetLoadFrames(1);
    auto h = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/broken"));
    ASSERT_TRUE(s.UpdateUntil(5, [&] { return h.IsDone(); }));
    EXPECT_EQ(h.Status(), LoadStatus::Failed);
    // The message names the file, the path and the type, then lists the known types (this test's among them).
    EXPECT_EQ(
        h.Error().rfind(
            "content/templates/broken.json: /components/0/type: unknown component type 'Nope' (known: ", 0),
        0u)
        << h.Error();
    EXPECT_NE(h.Error().find(" Health,"), std::string::npos) << h.Error();
    EXPECT_TRUE(ctx().log.Contains(h.Error()));
    EXPECT_EQ(assets().References("templates/broken"), 0);
}

TEST_F(AssetLoader, InstancesAreIndependentCopiesWithFieldsSetBeforeAwake) {
    assets().SetLoadFrames(0);
    auto h = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/chest"));
    ASSERT_TRUE(h.Result());
    Engine::GameObject* a = assets().Instantiate(*h.Result());
    Engine::GameObject* b =
        assets().Instantiate(*h.Result(), Engine::Vector3{5, 0, 0}, Engine::Quaternion::Identity());
    ASSERT_TRUE(a && b);
    auto* ha = a->GetComponent<Health>();
    auto* hb = b->GetComponent<Health>();
    EXPECT_EQ(ha->livesAtAwake, 3);
    EXPECT_EQ(hb->livesAtAwake, 3);
    ha->lives = 0;
    EXPECT_EQ(hb->lives, 3);
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 5);
    EXPECT_NE(a->GetTransform().Find("Lid"), b->GetTransform().Find("Lid"));
    // A copy of a live instance is rebuilt from its template, at the original's pose.
    Engine::GameObject* c = assets().Instantiate(*b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Health>()->lives, 3);
    EXPECT_FLOAT_EQ(c->GetTransform().Position().x, 5);
    EXPECT_EQ(assets().References("templates/chest"), 4); // the handle and three instances
    // Instances give their reference back when destroyed, by the loader or otherwise.
    EXPECT_TRUE(assets().ReleaseInstance(a));
    ctx().Destroy(b);
    s.Step();
    EXPECT_EQ(assets().References("templates/chest"), 2);
    EXPECT_FALSE(assets().ReleaseInstance(ctx().CreateGameObject("plain")));
}

// The loader learns of dead instances from the objects the world frees, not by visiting every
// instance: an instance freed under a destroyed parent gives its reference back, and so does one
// whose slot a new instance took before any sweep ran; the newcomer can then be copied and
// released as itself, and an object that is no instance is never mistaken for the freed one.
TEST_F(AssetLoader, FreedInstancesGiveTheirReferencesBackWhateverTakesTheirSlots) {
    assets().SetLoadFrames(0);
    auto h = assets().LoadTemplate(AssetRef<ObjectTemplate>("templates/chest"));
    ASSERT_TRUE(h.Result());
    Engine::GameObject* holder = ctx().CreateGameObject("holder");
    ASSERT_TRUE(assets().Instantiate(*h.Result(), &holder->GetTransform()));
    EXPECT_EQ(assets().References("templates/chest"), 2);
    ctx().Destroy(holder);
    s.Step();
    EXPECT_EQ(assets().References("templates/chest"), 1);

    // An instance destroyed and freed outside a frame, leaving its slot to the next object made
    // (slots are given out last-freed-first); returns that slot.
    auto freeAnInstance = [&] {
        Engine::GameObject* instance = assets().Instantiate(*h.Result());
        EXPECT_TRUE(instance);
        const std::uint32_t slot = instance ? instance->Slot() : 0;
        ctx().Destroy(instance);
        ctx().world.FlushDestroyed();
        return slot;
    };
    std::uint32_t slot = freeAnInstance();
    Engine::GameObject* second = assets().Instantiate(*h.Result());
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Slot(), slot);
    EXPECT_EQ(assets().References("templates/chest"), 2); // the handle and the second
    Engine::GameObject* copy = assets().Instantiate(*second);
    ASSERT_TRUE(copy);
    EXPECT_EQ(assets().References("templates/chest"), 3);
    s.Step(); // the sweep sees the first's slot freed, but it holds the live second now
    EXPECT_EQ(assets().References("templates/chest"), 3);
    EXPECT_TRUE(assets().ReleaseInstance(second));
    EXPECT_TRUE(assets().ReleaseInstance(copy));
    s.Step();
    EXPECT_EQ(assets().References("templates/chest"), 1);

    // A plain object in a freed instance's slot is not an instance.
    slot = freeAnInstance();
    Engine::GameObject* plain = ctx().CreateGameObject("plain");
    ASSERT_EQ(plain->Slot(), slot);
    EXPECT_FALSE(assets().ReleaseInstance(plain));
    EXPECT_EQ(assets().Instantiate(*plain), nullptr);
    s.Step();
    EXPECT_EQ(assets().References("templates/chest"), 1);
}

TEST_F(AssetLoader, AsyncInstanceIsDoneWhenTheCopyExists) {
    assets().SetLoadFrames(2);
    Engine::GameObject* parent = ctx().CreateGameObject("Parent");
    auto h = assets().InstantiateAsync(AssetRef<ObjectTemplate>("templates/chest"), &parent->GetTransform());
    s.Step();
    EXPECT_FALSE(h.IsDone());
    EXPECT_FALSE(h.Result());
    s.Step();
    ASSERT_TRUE(h.IsDone());
    ASSERT_TRUE(h.Result()) << h.Error();
    EXPECT_EQ(h.Result()->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(h.Result()->GetComponent<Health>()->livesAtAwake, 3);
    assets().Release(h);
    s.Step();
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}

TEST_F(AssetLoader, SingleModeSceneLoadKeepsSurvivorsAndReplacesTheRest) {
    assets().SetLoadFrames(0);
    Engine::GameObject* loader = ctx().CreateGameObject("Loader");
    ctx().world.DontDestroyOnLoad(loader);
    Engine::GameObject* stray = ctx().CreateGameObject("Stray");
    auto a = assets().LoadScene(AssetRef<SceneAsset>("scenes/a"));
    ASSERT_EQ(a.Status(), LoadStatus::Succeeded) << a.Error();
    EXPECT_EQ(ctx().world.ActiveSceneId(), a.SceneId());
    EXPECT_EQ(a.SceneName(), "a");
    EXPECT_TRUE(stray->IsDestroyed());
    ASSERT_NE(ctx().world.Find("A2"), nullptr);
    EXPECT_EQ(ctx().world.Find("A2")->GetComponent<Health>()->livesAtAwake, 3);

    auto b = assets().LoadScene(AssetRef<SceneAsset>("scenes/b"));
    ASSERT_EQ(b.Status(), LoadStatus::Succeeded) << b.Error();
    s.Step();
    EXPECT_EQ(ctx().world.Find("A1"), nullptr);
    EXPECT_EQ(ctx().world.Find("A2"), nullptr);
    EXPECT_NE(ctx().world.Find("B1"), nullptr);
    EXPECT_EQ(ctx().world.Find("Loader"), loader);
    EXPECT_EQ(ctx().world.GetScene(a.SceneId()), nullptr);
    EXPECT_EQ(ctx().world.ActiveSceneId(), b.SceneId());
    EXPECT_TRUE(assets().UnloadScene(b));
    s.Step();
    EXPECT_EQ(ctx().world.Find("B1"), nullptr);
    EXPECT_FALSE(b.IsValid());
}

TEST_F(AssetLoader, SceneLoadsQueueAndActivationCanBeHeldBack) {
    assets().SetLoadFrames(2);
    auto a = assets().LoadScene(AssetRef<SceneAsset>("scenes/a"), Engine::LoadSceneMode::Single, false);
    auto b = assets().LoadScene(AssetRef<SceneAsset>("scenes/b"), Engine::LoadSceneMode::Additive);
    s.Step();
    EXPECT_FLOAT_EQ(a.PercentComplete(), 0.45f);
    EXPECT_FLOAT_EQ(b.PercentComplete(), 0); // waits behind the first
    s.Step(3);
    EXPECT_FLOAT_EQ(a.PercentComplete(), 0.9f);
    EXPECT_FALSE(a.IsDone());
    EXPECT_EQ(ctx().world.Find("A1"), nullptr);
    EXPECT_FLOAT_EQ(b.PercentComplete(), 0);
    a.SetAllowSceneActivation(true);
    s.Step();
    ASSERT_TRUE(a.IsDone());
    EXPECT_NE(ctx().world.Find("A1"), nullptr);
    ASSERT_TRUE(s.UpdateUntil(5, [&] { return b.IsDone(); }));
    // Additive: both scenes are loaded and the first stays active.
    EXPECT_NE(ctx().world.Find("A1"), nullptr);
    EXPECT_NE(ctx().world.Find("B1"), nullptr);
    EXPECT_EQ(ctx().world.ActiveSceneId(), a.SceneId());
}

} // namespace
