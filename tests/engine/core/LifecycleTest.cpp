// Checks the component lifecycle contract written on Engine::Component: the order of callbacks across
// objects, start before the first update, components created during a pass, activation, deferred
// destruction, and what is refused while an object is being destroyed.
#include "Scenario.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::GameObject;

// The shared log of a test: each Recorder appends to it, so one list shows the order of callbacks
// across objects. Lines have the form "who.what".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
    // The lines that mention `what`, in order.
    std::vector<std::string> Only(const std::string& what) const {
        // Returns the names only. For "Update", the line "a.Update" has 8 characters; taking off 6
        // and the dot leaves "a". The dot in the match keeps "a.LateUpdate" and "a.FixedUpdate"
        // out of a search for "Update".
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.ends_with("." + what)) out.push_back(l.substr(0, l.size() - what.size() - 1));
        return out;
    }
};

// Writes a line for each callback and can run a hook from Update and OnDestroy, which lets a test
// act from inside a pass. It keeps a reference to the journal, so the journal must outlive the
// component, teardown included.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string id) : journal(journal), id(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        // Noted before the hook runs, so the line is there whatever the hook does to the object.
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    // An empty hook is skipped. Hooks in the tests capture locals by reference, so they may run
    // only while those locals exist.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

private:
    void Note(const char* what) { journal.Add(id, what); }
    Journal& journal;
    std::string id;
};

// A component that overrides nothing per frame: it must never be visited by the frame passes.
class Passive : public Component {};

// Awake and OnEnable run inside AddComponent, before any step. The frame then goes pass by pass,
// not object by object: both Starts, both Updates, both LateUpdates. No fixed tick falls in this
// first frame.
TEST(Lifecycle, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    a->AddComponent<Recorder>(j, "a");
    GameObject* b = s.Create("b");
    b->AddComponent<Recorder>(j, "b");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    s.Step();
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                        "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    auto* rec = a->AddComponent<Recorder>(j, "a");
    int frame = 0;
    rec->onUpdate = [&](Recorder& self) {
        // The counter limits the creation to the first frame; without it each frame would add
        // another "late".
        if (frame++ == 0) self.Ctx().CreateGameObject("late")->AddComponent<Recorder>(j, "late");
    };
    s.Step();
    // "late" was created while the update pass was running, so it gets neither Start nor Update in
    // this frame.
    EXPECT_EQ(j.Only("Update"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(j.Only("Start"), (std::vector<std::string>{"a"}));
    s.Step();
    EXPECT_EQ(j.Only("Start"), (std::vector<std::string>{"a", "late"}));
    // One entry from the first frame and two from the second, in creation order.
    EXPECT_EQ(j.Only("Update"), (std::vector<std::string>{"a", "a", "late"}));
}

// Six frames of 1/60 s make 0.1 s and hold 5 ticks, which is one per 0.02 s. The 54 further frames
// bring the total to 60, or one second, and so to 50 ticks.
TEST(Lifecycle, FixedUpdateRunsFiveTimesInSixFramesOfASixtieth) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    s.Create("a")->AddComponent<Recorder>(j, "a");
    s.Step(6);
    EXPECT_EQ(j.Only("FixedUpdate").size(), 5u);
    s.Step(54);
    EXPECT_EQ(j.Only("FixedUpdate").size(), 50u);
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* parent = s.Create("parent");
    // Done before the child exists, so the Recorder is added under an inactive parent and its
    // Awake has to wait.
    parent->SetActive(false);
    GameObject* child = s.Create("child", &parent->GetTransform());
    child->AddComponent<Recorder>(j, "child");
    EXPECT_FALSE(child->ActiveInHierarchy());
    s.Step();
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    // Activation runs the waiting Awake and then OnEnable within the SetActive call; no step is
    // needed.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    // Switched off again before any step, so this first activation passes without a Start.
    parent->SetActive(false);
    EXPECT_EQ(j.lines.back(), "child.OnDisable");
    parent->SetActive(true);
    s.Step();
    // Awake once; Start only once the object was active at a frame's start pass.
    EXPECT_EQ(j.Only("Awake").size(), 1u);
    // Each activation enables again, while Awake above stays at one.
    EXPECT_EQ(j.Only("OnEnable").size(), 2u);
    EXPECT_EQ(j.Only("Start").size(), 1u);
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotStartedOrUpdated) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    // Outside a batch, AddComponent would run Awake and OnEnable at once. The batch holds them
    // back so that the component is already disabled when its Awake comes.
    s.Ctx().world.BeginBatch();
    auto* rec = a->AddComponent<Recorder>(j, "a");
    rec->SetEnabled(false);
    s.Ctx().world.EndBatch();
    s.Step(2);
    // After two frames there is still only Awake: no OnEnable, Start or per-frame call.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake"}));
    // Enabling makes up for what was held back: the next frame runs Start and then the first
    // Update.
    rec->SetEnabled(true);
    s.Step();
    EXPECT_EQ(j.Only("Start").size(), 1u);
    EXPECT_EQ(j.Only("Update").size(), 1u);
}

TEST(Lifecycle, BatchRunsAwakeAfterTheWholeHierarchyExists) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    s.Ctx().world.BeginBatch();
    GameObject* root = s.Create("root");
    auto* rec = root->AddComponent<Recorder>(j, "root");
    GameObject* child = s.Create("child", &root->GetTransform());
    child->AddComponent<Recorder>(j, "child");
    int childrenSeenInAwake = -1;
    rec->onUpdate = nullptr;
    // Nothing is called while the batch is open, although both Recorders are already attached.
    EXPECT_TRUE(j.lines.empty());
    s.Ctx().world.EndBatch();
    childrenSeenInAwake = root->GetTransform().ChildCount();
    EXPECT_EQ(childrenSeenInAwake, 1);
    // The parent goes before its child, and each component gets Awake and OnEnable together before
    // the next one is handled.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, PassiveComponentsAreNotInTheFrameLists) {
    // A type that overrides no per-frame callback costs nothing per frame; this checks the detection.
    static_assert(Engine::CallbacksOf<Passive>() == Engine::CallbackNone);
    // Recorder also overrides Awake, Start and others, but only the three repeated callbacks
    // appear in the mask. Both checks are made at compile time.
    static_assert(Engine::CallbacksOf<Recorder>() ==
                  (Engine::CallbackUpdate | Engine::CallbackLateUpdate | Engine::CallbackFixedUpdate));
}

// An object destroyed from its own Update gets no LateUpdate in that frame, while the other object
// goes on as usual. OnDisable and OnDestroy follow after the passes.
TEST(Destruction, IsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    auto* rec = a->AddComponent<Recorder>(j, "a");
    GameObject* b = s.Create("b");
    b->AddComponent<Recorder>(j, "b");
    Engine::Handle<GameObject> ha(a);
    Engine::Handle<Recorder> hrec(rec);
    s.Step();
    // Drops the lines of the first frame, so the comparison below covers only the frame of the
    // destruction.
    j.lines.clear();

    rec->onUpdate = [&](Recorder& self) { self.Ctx().Destroy(&self.GetGameObject()); };
    s.Step();
    // A fixed tick may fall into this frame; its lines are removed because the order checked here
    // does not concern them.
    std::erase_if(j.lines, [](const std::string& l) { return l.ends_with("FixedUpdate"); });
    // Destroyed from its own Update: the rest of the frame still ran, then disable and destroy.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hrec);
    EXPECT_EQ(s.Ctx().world.Find("a"), nullptr);
}

TEST(Destruction, MarkedObjectsAreSeenDestroyedAtOnceAndSkipTheirCallbacks) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    a->AddComponent<Recorder>(j, "a");
    GameObject* child = s.Create("child", &a->GetTransform());
    child->AddComponent<Recorder>(j, "child");
    s.Step();
    j.lines.clear();
    // Called between frames, so both objects are already marked when the step begins and neither
    // gets an Update. Marking the parent marks the child too.
    s.Ctx().Destroy(a);
    Engine::Handle<GameObject> hc(child);
    EXPECT_TRUE(hc);            // still reachable until the end of the frame
    EXPECT_FALSE(hc.IsAlive()); // but already marked
    EXPECT_TRUE(child->IsDestroyed());
    s.Step();
    EXPECT_EQ(j.Only("Update").size(), 0u);
    // All OnDisable calls come before the first OnDestroy, parent first in both rounds.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"a.OnDisable", "child.OnDisable", "a.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(hc);
}

TEST(Destruction, OnDestroyMayCreateAndDestroyOthersButNotExtendTheDyingObject) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    auto* rec = a->AddComponent<Recorder>(j, "a");
    GameObject* other = s.Create("other");
    other->AddComponent<Recorder>(j, "other");
    Engine::GameObject* spawned = nullptr;
    // A non-null marker that is never dereferenced. If the hook did not run, the pointer would
    // keep it and the null check below would fail; the same goes for refusedChild.
    Component* refusedAdd = reinterpret_cast<Component*>(1);
    Engine::GameObject* refusedChild = reinterpret_cast<GameObject*>(1);
    Engine::TaskHandle refusedTask;
    // Acts while "a" is being destroyed. Making an unrelated object and destroying another one are
    // accepted; adding a component, a child or a coroutine to the dying object is refused with an
    // empty result.
    rec->onDestroy = [&](Recorder& self) {
        spawned = self.Ctx().CreateGameObject("spawned");
        self.Ctx().Destroy(other);
        refusedAdd = self.GetGameObject().AddComponent<Passive>();
        refusedChild = self.Ctx().CreateGameObject("child", &self.GetTransform());
        refusedTask = self.StartCoroutine([]() -> Engine::Task { co_return; }());
    };
    s.Step();
    s.Ctx().Destroy(a);
    s.Step();
    EXPECT_NE(spawned, nullptr);
    EXPECT_EQ(refusedAdd, nullptr);
    EXPECT_EQ(refusedChild, nullptr);
    EXPECT_FALSE(refusedTask);
    // "other" was marked from inside the hook and still gets its OnDestroy within the same step.
    EXPECT_EQ(j.Only("OnDestroy"), (std::vector<std::string>{"a", "other"}));
    EXPECT_NE(s.Ctx().world.Find("spawned"), nullptr);
    EXPECT_TRUE(s.Ctx().log.Contains("AddComponent refused"));
}

TEST(Destruction, ComponentAloneCanBeDestroyedButNotTheTransform) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    auto* rec = a->AddComponent<Recorder>(j, "a");
    // This request is refused with a log line, so the object stays; the next one removes just the
    // Recorder.
    s.Ctx().Destroy(&a->GetTransform());
    s.Ctx().Destroy(rec);
    s.Step();
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(s.Ctx().world.Find("a"), nullptr);
    EXPECT_TRUE(s.Ctx().log.Contains("cannot destroy the Transform"));
    EXPECT_EQ(j.Only("OnDestroy"), (std::vector<std::string>{"a"}));
}

TEST(Destruction, DelayedDestroyWaitsForGameTime) {
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    Engine::Handle<GameObject> h(a);
    s.Ctx().Destroy(a, 0.5f);
    // The limit of 120 frames, about two seconds, ends the wait if the object is never destroyed.
    EXPECT_TRUE(s.UpdateUntil(120, [&] { return !h; }));
    // Destruction falls on a frame, so the time may be off from 0.5 by up to one frame, plus a
    // little for rounding.
    EXPECT_NEAR(s.Ctx().time.Now(), 0.5f, 1.0f / 60.0f + 1e-4f);
}

TEST(Destruction, ContextShutdownCallsOnDestroyOfEverything) {
    Journal j;
    {
        // The inner block ends the scenario while the journal lives on, so the lines written
        // during shutdown can be read afterwards.
        Testing::Scenario s;
        s.Create("a")->AddComponent<Recorder>(j, "a");
        GameObject* survivor = s.Create("survivor");
        survivor->AddComponent<Recorder>(j, "survivor");
        // Being kept across scene loads does not exempt the object from shutdown: it gets its
        // OnDestroy too, here after "a".
        s.Ctx().world.DontDestroyOnLoad(survivor);
        s.Step();
    }
    EXPECT_EQ(j.Only("OnDestroy"), (std::vector<std::string>{"a", "survivor"}));
}

TEST(Handles, SlotReuseDoesNotResurrectOldHandles) {
    Testing::Scenario s;
    GameObject* a = s.Create("a");
    Engine::Handle<GameObject> old(a);
    s.Ctx().Destroy(a);
    s.Step();
    GameObject* b = s.Create("b"); // may take the freed slot
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    Engine::Handle<GameObject> hb(b);
    // Must hold even if b took the freed slot: the old handle neither equals the new one nor finds
    // b.
    EXPECT_NE(old, hb);
    EXPECT_EQ(hb.Get(), b);
}

TEST(Scenes, UnloadReplacesObjectsButKeepsSurvivors) {
    Testing::Scenario s;
    auto& world = s.Ctx().world;
    int level = world.CreateScene("Level1");
    // Objects created from here on belong to Level1, which is why unloading it removes "enemy".
    world.SetActiveScene(level);
    GameObject* keep = s.Create("loader");
    // Moves "loader" out of Level1 into the survivors' scene before the unload; its scene id is
    // checked below.
    world.DontDestroyOnLoad(keep);
    GameObject* goes = s.Create("enemy");
    Engine::Handle<GameObject> hk(keep), hg(goes);
    world.UnloadScene(level);
    s.Step();
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hg);
    EXPECT_EQ(keep->SceneId(), Engine::World::SurvivorSceneId);
    EXPECT_EQ(world.FindScene("Level1"), nullptr);
}

TEST(Find, ByTypeNamePathAndTagSkipInactiveUnlessAsked) {
    Journal j; // declared first: the scenario's teardown still writes to it
    Testing::Scenario s;
    GameObject* canvas = s.Create("Canvas");
    GameObject* panel = s.Create("Panel", &canvas->GetTransform());
    GameObject* button = s.Create("Button", &panel->GetTransform());
    button->SetTag("Player");
    button->AddComponent<Recorder>(j, "button");
    // An object can be found by its full path from the root or by its bare name.
    EXPECT_EQ(s.Ctx().world.Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(s.Ctx().world.Find("Button"), button);
    EXPECT_EQ(s.Ctx().world.FindWithTag("Player"), button);
    EXPECT_NE(s.Ctx().world.FindObjectOfType<Recorder>(), nullptr);
    // Only the panel is switched off. The button beneath it becomes inactive through its parent,
    // and the searches treat it as such.
    panel->SetActive(false);
    EXPECT_EQ(s.Ctx().world.Find("Button"), nullptr);
    EXPECT_EQ(s.Ctx().world.FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, both in the search over the world and in the one
    // below the canvas.
    EXPECT_NE(s.Ctx().world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
}

} // namespace
