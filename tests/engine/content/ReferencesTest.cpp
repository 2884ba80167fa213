// References inside a content file: by path and by id, forward references, references into a
// template instance from the scene that holds it, overrides, and editor-bound event lists that call
// the target's method with the entry's argument.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds objects from JSON and checks where their references land. Linker holds the references and
// the event lists; Counter is the target and keeps a total and a list of texts, so each bound call
// leaves a trace that can be told apart. The fixture registers both types, and each test writes
// its files before calling Open. The shared Panel template puts a Linker on the root and a Counter
// two levels below it, and the tests instantiate it directly or place it in a scene.
class Counter : public Engine::Component {
public:
    int total = 0;
    std::vector<std::string> calls;
    void Bump() { ++total; }
    void Add(int amount) { total += amount; }
    void Say(const std::string& text) { calls.push_back(text); }
    static void Fields(Engine::FieldTable<Counter>& t) {
        t.Field("total", &Counter::total)
            .Method("Bump", &Counter::Bump)
            .Method("Add", &Counter::Add)
            .Method("Say", &Counter::Say);
    }
};

// Has one member for each form a reference can take: to a component, to an object, to a transform
// and in a list. The two event lists differ in whether Invoke passes a value.
class Linker : public Engine::Component {
public:
    Engine::Handle<Counter> counter;
    Engine::Handle<Engine::GameObject> object;
    Engine::Handle<Engine::Transform> transform;
    std::vector<Engine::Handle<Counter>> many;
    Engine::EventList<> onClick;
    Engine::EventList<int> onValue;
    static void Fields(Engine::FieldTable<Linker>& t) {
        t.Field("counter", &Linker::counter)
            .Field("object", &Linker::object)
            .Field("transform", &Linker::transform)
            .Field("many", &Linker::many)
            .Field("onClick", &Linker::onClick)
            .Field("onValue", &Linker::onValue);
    }
};

class References : public ::testing::Test {
protected:
    // Runs before each test body, so both types are known by the time Open and the loads need
    // them.
    void SetUp() override {
        ctx().types.AddComponent<Counter>("Counter");
        ctx().types.AddComponent<Linker>("Linker");
    }
    Engine::Context& ctx() { return s.Ctx(); }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void Open() { ASSERT_EQ(ctx().content.Open(folder.Path()), ""); }

    Testing::ContentFolder folder;
    Testing::Scenario s;
};

// The root's Linker names a Button that is described further down, so its references point
// forward. The same Counter is reached by full path, by "#button" and by an object with "path" or
// "id". Paths written here begin with the root's own name.
const char* Panel = R"({"name": "Panel", "components": [{"type": "Linker", "fields": {
    "counter": "Panel/Body/Button",
    "object": "#button",
    "transform": {"path": "Panel/Body"},
    "many": ["#button", {"id": "button"}, null],
    "onClick": [{"target": "#button", "component": "Counter", "method": "Bump"},
                {"target": "Panel/Body/Button", "component": "Counter", "method": "Add", "argument": 10},
                {"target": "#button", "component": "Counter", "method": "Say", "argument": "hi"}],
    "onValue": [{"target": "#button", "component": "Counter", "method": "Add", "argument": 1}]}}],
  "children": [{"name": "Body", "children": [
      {"name": "Button", "id": "button", "components": [{"type": "Counter"}]}]}]})";

TEST_F(References, ResolveByPathAndIdToTheInstancesOwnObjects) {
    folder.Write("templates/panel.json", Panel);
    Open();
    auto t = ctx().content.LoadTemplate("templates/panel");
    ASSERT_TRUE(t) << t.error;
    // Two copies of one template are needed to show that references are resolved per instance and
    // do not lead to a shared object.
    Engine::GameObject* a = ctx().assets.Instantiate(*t);
    Engine::GameObject* b = ctx().assets.Instantiate(*t);
    ASSERT_TRUE(a && b);
    auto* la = a->GetComponent<Linker>();
    auto* lb = b->GetComponent<Linker>();
    // Find starts below the transform it is called on, so "Panel" is left out here although the
    // content paths include it.
    Engine::Transform* buttonA = a->GetTransform().Find("Body/Button");
    ASSERT_NE(buttonA, nullptr);
    EXPECT_EQ(la->counter.Get(), buttonA->GetGameObject().GetComponent<Counter>());
    EXPECT_EQ(la->object.Get(), &buttonA->GetGameObject());
    EXPECT_EQ(la->transform.Get(), a->GetTransform().Find("Body"));
    ASSERT_EQ(la->many.size(), 3u);
    EXPECT_EQ(la->many[0], la->counter);
    EXPECT_EQ(la->many[1], la->counter);
    // A null entry gives an empty handle and keeps its place, which is why the list still has
    // three elements.
    EXPECT_FALSE(la->many[2]);
    // The second copy points at its own objects.
    EXPECT_NE(lb->counter, la->counter);
    EXPECT_EQ(lb->counter.Get(),
              b->GetTransform().Find("Body/Button")->GetGameObject().GetComponent<Counter>());
}

TEST_F(References, EventListsCallTheBoundMethodsInOrder) {
    folder.Write("templates/panel.json", Panel);
    Open();
    auto t = ctx().content.LoadTemplate("templates/panel");
    ASSERT_TRUE(t) << t.error;
    Engine::GameObject* go = ctx().assets.Instantiate(*t);
    auto* linker = go->GetComponent<Linker>();
    // A raw pointer, usable only until the Counter's object is destroyed below; after that the
    // test goes through the list alone.
    Counter* counter = linker->counter.Get();
    linker->onClick.Invoke();
    // Bump adds 1 and Add brings its own 10, giving 11.
    EXPECT_EQ(counter->total, 11);
    EXPECT_EQ(counter->calls, std::vector<std::string>{"hi"});
    // Listeners of a list with arguments call with the entry's argument.
    linker->onValue.Invoke(500);
    // The entry's argument 1 is used, not the 500 passed to Invoke: 11 becomes 12, not 511.
    EXPECT_EQ(counter->total, 12);
    // Once the target is destroyed its listeners are skipped.
    ctx().Destroy(&counter->GetGameObject());
    // Destroy only marks the object; the step carries the destruction out at the end of the frame.
    s.Step();
    linker->onClick.Invoke();
    EXPECT_EQ(linker->onClick.Count(), 0u);
}

// Loads a scene twice under one name, first with a bad override and then with a good one. Hud
// comes before Shop in the file, so its references also point forward, into an instance built from
// a template.
TEST_F(References, SceneReachesIntoInstancesAndOverridesTheirFields) {
    folder.Write("templates/panel.json", Panel);
    folder.Write("scenes/menu.json", R"({"objects": [
        {"name": "Hud", "components": [{"type": "Linker", "fields": {"counter": "Shop/Body/Button", "object": "#shop"}}]},
        {"template": "templates/panel", "name": "Shop", "id": "shop", "position": [1, 2, 3], "overrides": [
            {"path": "Body/Button", "component": "Counter", "fields": {"total": 7}},
            {"component": "Linker", "fields": {"onClick": [{"target": "Hud", "component": "Linker", "method": "Nope"}]}}]}]})");
    Open();
    // The override binds a method the Linker does not have: the whole scene fails to load.
    auto broken = ctx().content.LoadScene("scenes/menu");
    // The path counts from 0: second object, second override, first onClick entry.
    EXPECT_EQ(broken.error,
              "content/scenes/menu.json: /objects/1/overrides/1/fields/onClick/0/method: Linker has no "
              "method 'Nope' (its methods: no methods)");

    folder.Write("scenes/menu.json", R"({"objects": [
        {"name": "Hud", "components": [{"type": "Linker", "fields": {"counter": "Shop/Body/Button", "object": "#shop"}}]},
        {"template": "templates/panel", "name": "Shop", "id": "shop", "position": [1, 2, 3], "overrides": [
            {"path": "Body/Button", "component": "Counter", "fields": {"total": 7}}]}]})");
    // The same name was loaded above from the older text, so it is unloaded before the corrected
    // file is loaded.
    ctx().content.Unload("scenes/menu");
    // With 0 load frames the load completes inside LoadScene, so its status can be read without a
    // step.
    ctx().assets.SetLoadFrames(0);
    Engine::SceneHandle h = ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/menu"));
    ASSERT_EQ(h.Status(), Engine::LoadStatus::Succeeded) << h.Error();
    Engine::GameObject* hud = ctx().world.Find("Hud");
    Engine::GameObject* shop = ctx().world.Find("Shop");
    ASSERT_TRUE(hud && shop);
    auto* linker = hud->GetComponent<Linker>();
    EXPECT_EQ(linker->object.Get(), shop);
    ASSERT_TRUE(linker->counter);
    // 7 comes from the override; the template leaves total at its initial 0.
    EXPECT_EQ(linker->counter->total, 7);
    EXPECT_FLOAT_EQ(shop->GetTransform().LocalPosition().y, 2);
    // The instance's own references still work under its new name.
    EXPECT_EQ(shop->GetComponent<Linker>()->counter, linker->counter);
}

} // namespace
