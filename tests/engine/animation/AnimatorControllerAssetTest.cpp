// Controllers from content: an animator built from a template takes its controller asset when it
// wakes, runs its states and calls the operations its events name on a registered component (each
// argument kind reaching the operation that takes it); code can still replace the controller; and
// every broken controller is one content-check message naming the file and the fault.
#include "engine/animation/AnimatorControllerAsset.h"

#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/animation/Animator.h"
#include "engine/content/CheckContent.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Records the operations that animation events call on it.
class Crossbow final : public Component {
public:
    // Kept in call order, because the tests compare the whole list and not just its contents;
    // cleared between passes so that a second pass can be counted from zero.
    std::vector<std::string> calls;
    void Load() { calls.emplace_back("Load"); }
    // fmt prints a float in its shortest form, so 1.5 is recorded as "Shoot 1.5", and a bool as a
    // word, so Lock records "Lock true" although its event carries the integer 1.
    void Shoot(float power) { calls.push_back(fmt::format("Shoot {}", power)); }
    void Aim(int slot) { calls.push_back(fmt::format("Aim {}", slot)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void Lock(bool on) { calls.push_back(fmt::format("Lock {}", on)); }
    // A handle is the argument kind an event has no value for. Should the call ever go through,
    // "Follow" would turn up in the list and break the exact comparison in the first test.
    void Follow(Handle<Transform>) { calls.emplace_back("Follow"); }
    // The strings here are what an event's functionName is matched with. A method left out of this
    // table could not be reached from the JSON controller, even though the class has it.
    static void Fields(FieldTable<Crossbow>& t) {
        t.Method("Load", &Crossbow::Load)
            .Method("Shoot", &Crossbow::Shoot)
            .Method("Aim", &Crossbow::Aim)
            .Method("Say", &Crossbow::Say)
            .Method("Lock", &Crossbow::Lock)
            .Method("Follow", &Crossbow::Follow);
    }
};

// Idle loops until "Fire"; Shoot (0.5 s) calls one operation of each argument kind, then an
// operation it cannot give an argument to, and returns to Idle at its end.
const char* const CrossbowController = R"({"type": "AnimatorControllerAsset", "fields": {
  "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Mode", "type": "Int", "defaultInt": 2},
                 {"name": "Offset", "type": "Float", "defaultFloat": 0.25}],
  "defaultState": "Idle",
  "states": [
    {"name": "Shoot", "clip": {"length": 0.5, "events": [
        {"time": 0.4, "functionName": "Say", "arg": {"stringParameter": "twang"}},
        {"time": 0.1, "functionName": "Load"},
        {"time": 0.2, "functionName": "Shoot", "arg": {"floatParameter": 1.5, "intParameter": 7}},
        {"time": 0.25, "functionName": "Aim", "arg": {"intParameter": 3}},
        {"time": 0.3, "functionName": "Lock", "arg": {"intParameter": 1}},
        {"time": 0.45, "functionName": "Follow"}]},
     "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Idle", "clip": {"length": 1, "loop": true},
     "transitions": [{"destination": "Shoot", "conditions": [{"mode": "If", "parameter": "Fire"}]}]}]}})";

// The controller is given as an asset id: the path inside the content folder without ".json". The
// object's name, Crossbow, is the one that the log message about Follow is expected to quote.
const char* const CrossbowTemplate = R"({"name": "Crossbow", "components": [
  {"type": "Animator", "fields": {"controller": "animations/weapons/crossbow"}}, {"type": "Crossbow"}]})";

class ControllerFromContent : public ::testing::Test {
protected:
    // The component type has to be registered before the template is loaded, since the template
    // names it and an unknown type fails the load. Zero load frames make LoadTemplate finish
    // inside the call, which Instantiate relies on when it reads the handle straight away.
    ControllerFromContent() {
        folder.Write("animations/weapons/crossbow.json", CrossbowController);
        folder.Write("templates/crossbow.json", CrossbowTemplate);
        s.Ctx().types.AddComponent<Crossbow>("Crossbow");
        // Open returns an error text, empty on success. EXPECT is used because a fatal assertion
        // returns from its function, which a constructor cannot do.
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        s.Ctx().assets.SetLoadFrames(0);
    }

    // Gives null when the load fails, after recording the error text as a test failure, so callers
    // must check the pointer before they use it.
    GameObject* Instantiate() {
        auto h = s.Ctx().assets.LoadTemplate(AssetRef<ObjectTemplate>("templates/crossbow"));
        EXPECT_EQ(h.Error(), "");
        return h.Status() == LoadStatus::Succeeded ? s.Ctx().assets.Instantiate(*h.Result()) : nullptr;
    }

    // Declared before the scenario, so it is destroyed after it: the folder object outlives the
    // engine context that opened it.
    Testing::ContentFolder folder;
    Testing::Scenario s;
};

TEST_F(ControllerFromContent, RunsItsStatesAndCallsRegisteredOperations) {
    GameObject* bow = Instantiate();
    ASSERT_NE(bow, nullptr);
    Animator& a = *bow->GetComponent<Animator>();
    ASSERT_TRUE(a.HasController()) << "taken when the animator woke";
    EXPECT_EQ(a.Controller()->name, "") << "no name given in the file";
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the default state, though not the first";
    // Both values come from the file's defaultInt and defaultFloat; nothing has set them in code.
    EXPECT_EQ(a.GetInteger("Mode"), 2);
    EXPECT_FLOAT_EQ(a.GetFloat("Offset"), 0.25f);

    a.SetTrigger("Fire");
    s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Shoot");
    // Shoot lasts 0.5 s, about 30 frames of 1/60 s, so 60 frames leave ample room while still
    // ending the test if the exit transition never comes.
    ASSERT_TRUE(s.UpdateUntil(60, [&] { return a.IsInState("Idle"); }));
    // The file lists Say at 0.4 s first, yet it comes last here, after the events at 0.1, 0.2,
    // 0.25 and 0.3 s. The Shoot event carries both 1.5 and 7, and the float is chosen because the
    // method takes a float.
    EXPECT_EQ(bow->GetComponent<Crossbow>()->calls,
              (std::vector<std::string>{"Load", "Shoot 1.5", "Aim 3", "Lock true", "Say twang"}))
        << "in time order, each operation given the argument kind it takes";
    // Follow was found but could not be called, which is a different fault from an event that
    // nothing takes; the next check keeps the two messages apart.
    EXPECT_TRUE(s.Ctx().log.Contains("Animator on 'Crossbow': the operation 'Follow' of Crossbow takes an "
                                     "argument that an animation event cannot give"));
    EXPECT_FALSE(s.Ctx().log.Contains("has no receiver"));

    // A second pass finds the argument kinds already known and calls the same again.
    bow->GetComponent<Crossbow>()->calls.clear();
    a.SetTrigger("Fire");
    // Waiting for Shoot first matters: the animator is still in Idle when the trigger is set, so a
    // wait for Idle alone could be met before any event had fired.
    ASSERT_TRUE(s.UpdateUntil(5, [&] { return a.IsInState("Shoot"); }));
    ASSERT_TRUE(s.UpdateUntil(60, [&] { return a.IsInState("Idle"); }));
    // Five and not six, because Follow fails on this pass as well.
    EXPECT_EQ(bow->GetComponent<Crossbow>()->calls.size(), 5u);
}

TEST_F(ControllerFromContent, InstancesShareTheAssetAndCodeMayReplaceIt) {
    GameObject* first = Instantiate();
    GameObject* second = Instantiate();
    ASSERT_TRUE(first && second);
    Animator& a = *first->GetComponent<Animator>();
    EXPECT_EQ(a.Controller(), second->GetComponent<Animator>()->Controller()) << "one loaded asset for both";
    auto loaded = s.Ctx().content.LoadData<AnimatorControllerAsset>("animations/weapons/crossbow");
    ASSERT_TRUE(loaded.value);
    // The loaded asset itself serves as the controller: the address of its AnimatorController part
    // is the one the animator holds, so no copy was made on the way.
    EXPECT_EQ(a.Controller().get(), static_cast<const AnimatorController*>(loaded.value.get()));

    // The smallest controller that is accepted: one named state and no default state set, in which
    // case the animator starts in the first state.
    auto other = std::make_shared<AnimatorController>();
    other->states.resize(1);
    other->states[0].name = "Rest";
    ASSERT_TRUE(a.SetController(other));
    // The new controller takes effect inside SetController, without a frame in between, and the
    // parameters of the old one are gone with it.
    EXPECT_EQ(a.CurrentStateName(), "Rest");
    EXPECT_FALSE(a.HasParameter("Fire"));
}

struct BrokenController {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest allows there.
    const char* name;
    // Path in the content folder without ".json", which the test adds when it writes the file.
    std::string file;
    std::string text;
    // The message line alone; the test appends the closing summary line, which is the same for
    // each row.
    std::string expected;
};

class BrokenControllers : public ::testing::TestWithParam<BrokenController> {};

// A controller with one looping Idle state of 1 s, with more fields for Idle's clip, for Idle and for
// the controller.
std::string Controller(const std::string& clip, const std::string& state = "",
                       const std::string& fields = "") {
    // The pieces are pasted in as raw text, so clip and state must start with a comma and fields
    // must end with one. For example, a clip of `, "lenght": 2` gives `{"length": 1, "loop": true,
    // "lenght": 2}`. The brace after clip closes the clip, and state then lands beside it in the
    // Idle record.
    return R"({"type": "AnimatorControllerAsset", "fields": {)" + fields +
           R"("parameters": [{"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float"}],
              "states": [{"name": "Idle", "clip": {"length": 1, "loop": true)" +
           clip + "}" + state + "}]}}";
}

TEST_P(BrokenControllers, GiveOneContentCheckMessage) {
    const BrokenController& c = GetParam();
    Testing::ContentFolder folder;
    // Only one row refers to this material, but it is written for all of them, so that each folder
    // holds two files and the summary line can be shared.
    folder.Write("materials/red.json", R"({"type": "MaterialAsset"})");
    folder.Write(c.file + ".json", c.text);
    std::ostringstream out;
    // The complete output is compared, so a second message caused by the same fault would fail the
    // row.
    EXPECT_EQ(CheckContent(folder.Path(), out), 1);
    EXPECT_EQ(out.str(), c.expected + "\ncontent check: 2 asset files, 1 error\n");
}

const std::string B = "content/animations/broken.json: ";

// Rows whose path stops at "/fields" break a rule between parts of a controller, such as an event
// at 1.5 s in a 1 s clip, and their message names the controller: by its name field if it has one
// ('Legs'), otherwise by the file ('broken'). Rows with a longer path point at the single value or
// record that is wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenControllers,
    ::testing::Values(
        BrokenController{
            "UnknownDestination", "animations/broken",
            Controller("", R"(, "transitions": [{"destination": "Nowhere", "hasExitTime": true}])"),
            B + "/fields: animator controller 'broken': transition from 'Idle' to 'Nowhere': the "
                "destination state does not exist"},
        BrokenController{
            "EventOutsideItsClip", "animations/broken",
            Controller(R"(, "events": [{"time": 1.5, "functionName": "Step"}])"),
            B + "/fields: animator controller 'broken': state 'Idle': event 'Step' at 1.5 s lies outside "
                "the clip (0 to 1 s)"},
        BrokenController{
            "ConditionOfTheWrongType", "animations/broken",
            Controller("", R"(, "transitions": [{"destination": "Idle",
                             "conditions": [{"mode": "Greater", "parameter": "Run", "threshold": 1}]}])",
                       R"("name": "Legs", )"),
            B + "/fields: animator controller 'Legs': transition from 'Idle' to 'Idle': condition on "
                "'Run' does not fit the parameter's type"},
        BrokenController{"UnknownDefaultState", "animations/broken",
                         Controller("", "", R"("defaultState": "Sleep", )"),
                         B + "/fields: animator controller 'broken': default state 'Sleep' does not exist"},
        BrokenController{
            "UnknownConditionMode", "animations/broken",
            Controller("", R"(, "transitions": [{"destination": "Idle",
                             "conditions": [{"mode": "Above", "parameter": "Speed"}]}])"),
            B + "/fields/states/0/transitions/0/conditions/0/mode: expected one of If, IfNot, Greater, "
                "Less, Equals, NotEqual (or its number), got \"Above\""},
        BrokenController{"LoopIsNotABool", "animations/broken",
                         R"({"type": "AnimatorControllerAsset", "fields": {"states": [
                             {"name": "Idle", "clip": {"loop": "yes"}}]}})",
                         B + "/fields/states/0/clip/loop: expected true or false, got \"yes\""},
        BrokenController{
            "MisspeltClipField", "animations/broken", Controller(R"(, "lenght": 2)"),
            B + "/fields/states/0/clip/lenght: unknown field of the record (its fields: name, length, "
                "loop, events)"},
        BrokenController{
            "DefaultOfAnotherType", "animations/broken",
            R"({"type": "AnimatorControllerAsset", "fields": {
                             "parameters": [{"name": "Run", "type": "Bool", "defaultInt": 1}],
                             "states": [{"name": "Idle"}]}})",
            B + "/fields/parameters/0: parameter 'Run' is of type Bool: defaultInt does not apply to it"},
        BrokenController{
            "AnimatorGivenAMaterial", "templates/broken",
            R"({"name": "B", "components": [{"type": "Animator", "fields": {"controller": "materials/red"}}]})",
            "content/templates/broken.json: /components/0/fields/controller: expected a "
            "AnimatorControllerAsset asset id, but 'materials/red' is of type MaterialAsset"}),
    [](const ::testing::TestParamInfo<BrokenController>& info) { return std::string(info.param.name); });

} // namespace
