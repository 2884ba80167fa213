// Checks the animator model in a tiny scene: transitions on triggers, bools, ints and floats, exit
// time, animation events that fire exactly once per pass (also when a frame skips over them and at
// a loop's wrap) and reach a named operation through the dispatcher, speed 0, Rebind, deactivation,
// and the errors of a broken controller.
#include "engine/animation/Animator.h"

#include "Scenario.h"
#include "engine/animation/AnimationEventReceiver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// If and IfNot test a bool or trigger and leave the threshold at 0. Exit time is not switched on,
// so the transition can be taken in the middle of a pass, as Idle to Fire is.
AnimatorTransition On(std::string to, AnimatorConditionMode mode, std::string parameter,
                      float threshold = 0) {
    AnimatorTransition t;
    t.destination = std::move(to);
    t.conditions.push_back({mode, std::move(parameter), threshold});
    return t;
}

AnimatorTransition AtExit(std::string to, float exitTime) {
    AnimatorTransition t;
    t.destination = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// Makes a state without events; callers that need some add them to clip.events afterwards.
AnimatorState MakeState(std::string name, float length, bool loop,
                        std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.length = length;
    s.clip.loop = loop;
    s.transitions = std::move(transitions);
    return s;
}

// A weapon's controller: Idle loops; "Shoot" plays Fire (0.5 s, event at 0.2 s) and returns at its
// end; "Run" with RunMode selects Run or Sprint; Speed above 2 goes to Dash; Die from any state.
std::shared_ptr<AnimatorController> WeaponController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Weapon";
    // The last value given for RunMode is its integer default, 1. It differs from zero so that a
    // test can tell a restored default from a cleared value.
    c->parameters = {{"Shoot", AnimatorParameterType::Trigger},
                     {"Run", AnimatorParameterType::Bool},
                     {"RunMode", AnimatorParameterType::Int, 0, 1},
                     {"Speed", AnimatorParameterType::Float},
                     {"Die", AnimatorParameterType::Trigger}};
    AnimatorState fire = MakeState("Fire", 0.5f, false, {AtExit("Idle", 1.0f)});
    // The three arguments are the float, the integer and the string, which Gun later receives as
    // power, shots and what.
    fire.clip.events.push_back({0.2f, "Shoot", {1.5f, 2, "ball"}});
    // The order of the states and of their transitions matters: the broken-controller test changes
    // them by index, with Idle at 0, Fire at 1, Run at 2 and Sprint at 3, and Idle's transition to
    // Dash at 2.
    c->states = {MakeState("Idle", 1.0f, true,
                           {On("Fire", AnimatorConditionMode::If, "Shoot"),
                            On("Run", AnimatorConditionMode::If, "Run"),
                            On("Dash", AnimatorConditionMode::Greater, "Speed", 2.0f)}),
                 fire,
                 MakeState("Run", 1.0f, true,
                           {On("Sprint", AnimatorConditionMode::Equals, "RunMode", 3),
                            On("Idle", AnimatorConditionMode::IfNot, "Run")}),
                 MakeState("Sprint", 1.0f, true),
                 MakeState("Dash", 1.0f, true),
                 MakeState("Dead", 2.0f, false)};
    AnimatorTransition die = On("Dead", AnimatorConditionMode::If, "Die");
    // Without this, a second Die trigger would enter Dead again from Dead and count as another
    // state change.
    die.canTransitionToSelf = false;
    c->anyStateTransitions = {die};
    c->defaultState = "Idle";
    return c;
}

// Members are initialised in the order they are declared, and each needs the one before it: the
// scenario makes the object, and the object takes the animator.
struct Rig {
    Testing::Scenario s;
    GameObject* go = s.Create("weapon");
    Animator* animator = go->AddComponent<Animator>();
    explicit Rig(std::shared_ptr<const AnimatorController> c = WeaponController()) {
        // SetController enters the default state at once, so tests can read the current state
        // before the first frame.
        EXPECT_TRUE(animator->SetController(std::move(c)));
    }
};

TEST(Animator, TransitionsOnTriggerBoolIntAndFloat) {
    Rig r;
    Animator& a = *r.animator;
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(a.GetInteger("RunMode"), 1) << "parameters start at their defaults";

    a.SetTrigger("Shoot");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Fire") << "taken in the frame the trigger was set";
    EXPECT_FALSE(a.GetBool("Run"));
    // Fire ends after about 30 of these 40 frames. A trigger that was still set would have sent
    // Idle back to Fire by now.
    r.s.Step(40);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the trigger was used up, so Fire ran once";

    a.SetBool("Run", true);
    // One short of the 3 that Sprint asks for, so the animator has to stop in Run.
    a.SetInteger("RunMode", 2);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Run");
    a.SetInteger("RunMode", 3);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Sprint");

    a.Play("Idle");
    a.SetBool("Run", false);
    // Exactly the threshold of the transition to Dash, which must not be enough.
    a.SetFloat("Speed", 2.0f);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "Greater is strict";
    a.SetFloat("Speed", 2.5f);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Dash");

    // Dash has no transitions of its own, so Dead can only be reached through the any-state list.
    a.SetTrigger("Die");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Dead");
    // The name alone would not show a restart, since Dead entered again still reads Dead; the
    // counter would.
    const auto changes = a.StateChanges();
    a.SetTrigger("Die");
    r.s.Step(3);
    EXPECT_EQ(a.StateChanges(), changes) << "an any-state transition that may not restart its own state";
}

// Transitions are skipped while neither the parameters nor the state change; any change of either
// must bring them back.
TEST(Animator, TransitionsAreTriedAgainAfterEveryStateOrParameterChange) {
    Rig r;
    Animator& a = *r.animator;
    // Both conditions hold from the start, yet it takes two frames to reach Sprint: one transition
    // is taken per frame, Idle to Run and then Run to Sprint.
    a.SetBool("Run", true);
    a.SetInteger("RunMode", 3);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Run");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Sprint") << "the entered state's transitions, with the same parameters";

    a.Play("Idle");
    a.SetBool("Run", false);
    a.SetInteger("RunMode", 1);
    // Frames in which no transition applies let the skipping set in, so the Play that follows is
    // the one change that can end it.
    r.s.Step(5);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.Play("Run");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "Play into a state whose condition already holds";
    // Quiet frames again, this time so that the change of Speed is what brings the transitions
    // back.
    r.s.Step(5);
    a.SetFloat("Speed", 3.0f);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Dash") << "a parameter set after frames of nothing";
}

TEST(Animator, UnusedTriggersStayUntilResetAndUnknownNamesWarn) {
    Rig r;
    Animator& a = *r.animator;
    a.Play("Run");
    // Set before the first frame, because Run goes back to Idle as soon as its bool is false.
    a.SetBool("Run", true);
    a.SetTrigger("Shoot"); // Run has no use for it
    r.s.Step(5);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    // Leaving Run uses the bool and not the trigger, so Shoot is still set when Idle tries its
    // transitions a frame later.
    a.SetBool("Run", false);
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Fire") << "the trigger waited";

    a.Play("Idle");
    a.SetTrigger("Shoot");
    a.ResetTrigger("Shoot");
    r.s.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");

    // Three mistakes that are logged and do not stop the caller: an unknown parameter, a bool set
    // as an integer, which is not converted, and an unknown state.
    a.SetFloat("Offset", 0.3f);
    a.SetInteger("Run", 1);
    a.Play("Nowhere");
    EXPECT_TRUE(r.s.Ctx().log.Contains("Animator on 'weapon': parameter 'Offset' does not exist"));
    EXPECT_TRUE(r.s.Ctx().log.Contains("parameter 'Run' is a bool, not a int"));
    EXPECT_TRUE(r.s.Ctx().log.Contains("state 'Nowhere' does not exist"));
}

TEST(Animator, ExitTimeOnLoopingAndNonLoopingStates) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Go", AnimatorParameterType::Bool}};
    // This transition needs both its exit time and Go. As A loops, the exit point comes round once
    // in each pass, at 0.5, 1.5 and so on.
    AnimatorTransition halfway = AtExit("B", 0.5f);
    halfway.conditions.push_back({AnimatorConditionMode::If, "Go", 0});
    c->states = {MakeState("A", 1.0f, true, {halfway}), MakeState("B", 0.5f, false, {AtExit("C", 1.5f)}),
                 MakeState("C", 1.0f, true)};
    Rig r(c);
    Animator& a = *r.animator;
    r.s.Step(40);
    a.SetBool("Go", true); // at 0.67 of the first pass: past 0.5, so it waits for the next pass
    // Now at 80 frames, or 1.33 s: Go has been set for a while, but the next exit point at 1.5 s
    // is still ahead.
    r.s.Step(40);
    EXPECT_EQ(a.CurrentStateName(), "A");
    r.s.Step(10); // crosses 1.5
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_TRUE(r.s.UpdateUntil(60, [&] { return a.IsInState("C"); }));
    // B's clip does not loop: its normalized time kept growing past 1 to the exit time 1.5.
    EXPECT_NEAR(r.s.Ctx().time.Now(), 90.0f / 60 + 0.75f, 0.05f);
}

// Records the events it receives through the dispatcher.
class Gun final : public Component {
public:
    // Holds one text per call with all three arguments in it, so a mixed-up argument shows in the
    // comparison.
    std::vector<std::string> calls;
    void Shoot(float power, int shots, const std::string& what) {
        // std::to_string writes 1.5 as "1.500000"; the first three characters keep the expected
        // text short.
        calls.push_back("Shoot " + std::to_string(power).substr(0, 3) + " " + std::to_string(shots) + " " +
                        what);
    }
};

// Takes events itself, through the fallback interface.
class Helper final : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;
    // The return value says whether the event was taken. Shoot is refused here, so the list stays
    // empty even if that event is offered.
    bool OnAnimationEvent(std::string_view name, const AnimationEventArg&) override {
        if (name != "Vibro") return false;
        calls.emplace_back(name);
        return true;
    }
};

TEST(Animator, EventsReachNamedOperationsThroughTheDispatcher) {
    Rig r;
    auto* gun = r.go->AddComponent<Gun>();
    auto* helper = r.go->AddComponent<Helper>();
    r.s.Ctx().animation.SetEventDispatcher(
        [](Component& c, std::string_view name, const AnimationEventArg& arg) {
            // The cast gives null for the other components on the object, and the false returned
            // for them tells the animation system that the event was not taken there.
            if (auto* g = dynamic_cast<Gun*>(&c); g && name == "Shoot") {
                g->Shoot(arg.floatParameter, arg.intParameter, arg.stringParameter);
                return true;
            }
            return false;
        });
    r.animator->SetTrigger("Shoot");
    // One second covers the event at 0.2 s and the return to Idle at 0.5 s, so a repeated call
    // would show up in the list.
    r.s.Step(60);
    EXPECT_EQ(gun->calls, (std::vector<std::string>{"Shoot 1.5 2 ball"}));
    EXPECT_TRUE(helper->calls.empty());
    EXPECT_FALSE(r.s.Ctx().log.Contains("has no receiver"));
}

// A looping 1 s clip with events at its start, middle and end.
std::shared_ptr<AnimatorController> LoopWithEvents() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState s = MakeState("Spin", 1.0f, true);
    // Listed out of time order on purpose of the tests, which expect Start, Middle, End. Both
    // edges, 0 and the full length, count as inside the clip.
    s.clip.events = {{1.0f, "End", {}}, {0.0f, "Start", {}}, {0.5f, "Middle", {}}};
    c->states = {s};
    return c;
}

// Takes the place of real receivers and records event names only. Install captures this object's
// address, so the log must stay alive and in place for as long as frames are run.
struct EventLog {
    std::vector<std::string> names;
    void Install(Context& ctx) {
        ctx.animation.SetEventDispatcher(
            [this](Component& c, std::string_view name, const AnimationEventArg&) {
                // Accepting on one component alone records an event once, even when the object has
                // other components that are offered it.
                if (!dynamic_cast<Animator*>(&c)) return false;
                names.emplace_back(name);
                return true;
            });
    }
};

TEST(Animator, EventsFireOncePerPassAlsoWhenFramesSkipThem) {
    struct Case {
        const char* what;
        // Frame lengths in seconds, passed to Step one by one.
        std::vector<double> frames;
        std::vector<std::string> expected;
    } cases[] = {
        {"small frames", std::vector<double>(70, 1.0 / 60), {"Start", "Middle", "End", "Start"}},
        {"a frame over the middle", {0.1, 0.3, 0.3}, {"Start", "Middle"}},
        {"a frame over the wrap", {0.25, 0.3, 0.3, 0.3}, {"Start", "Middle", "End", "Start"}},
        {"landing exactly on the end", {0.25, 0.25, 0.25, 0.25, 0.25}, {"Start", "Middle", "End", "Start"}},
    };
    // Worked through: 0.25, 0.55, 0.85 and 1.15 s cross the wrap in the last frame, which must
    // give both End and the next pass's Start. Four frames of 0.25 s add up to exactly 1, so End
    // and Start lie right on a frame boundary and must still appear once each. The 70 small frames
    // stop at 1.17 s, before the second Middle.
    for (const Case& c : cases) {
        // A new rig for each case, so the clip starts at time 0 and no event is carried over.
        Rig r(LoopWithEvents());
        EventLog log;
        log.Install(r.s.Ctx());
        for (double f : c.frames)
            r.s.Ctx().Step(f);
        EXPECT_EQ(log.names, c.expected) << c.what;
    }
}

TEST(Animator, ClipThatDoesNotLoopFiresOnceAndHoldsAndSpeedZeroHolds) {
    Rig r;
    Animator& a = *r.animator;
    EventLog log;
    log.Install(r.s.Ctx());
    a.Play("Fire");
    // With speed 0 neither the event at 0.2 s nor the exit at the clip's end is ever reached,
    // however many frames run.
    a.speed = 0.0f;
    r.s.Step(60);
    EXPECT_TRUE(log.names.empty());
    EXPECT_EQ(a.StateTime(), 0.0f);
    EXPECT_EQ(a.CurrentStateName(), "Fire");

    a.speed = 2.0f;
    // Six frames are 0.1 s, doubled by the speed. That lands on the event's own time and is 0.4 of
    // the 0.5 s clip.
    r.s.Step(6); // 0.2 s of state time
    EXPECT_EQ(log.names, std::vector<std::string>{"Shoot"});
    EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-4f);

    a.Play("Fire", 0.5f); // past the event: it does not fire again
    r.s.Step(6);
    EXPECT_EQ(log.names.size(), 1u);
}

TEST(Animator, RebindAndDeactivationReset) {
    Rig r;
    Animator& a = *r.animator;
    a.SetBool("Run", true);
    a.SetInteger("RunMode", 3);
    // One frame for each transition: Idle to Run, then Run to Sprint.
    r.s.Step(2);
    ASSERT_EQ(a.CurrentStateName(), "Sprint");
    // Acts without a frame in between, and puts RunMode back to its default of 1 rather than to 0.
    a.Rebind();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Run"));
    EXPECT_EQ(a.GetInteger("RunMode"), 1);

    a.SetBool("Run", true);
    r.s.Step(30);
    ASSERT_EQ(a.CurrentStateName(), "Run");
    r.go->SetActive(false);
    r.s.Step(30);
    // 0.5 s is the full 30 frames before the deactivation, so the frame that entered Run already
    // counts toward its time. Had the animator kept running, it would read about 1 s.
    EXPECT_NEAR(a.StateTime(), 0.5f, 1e-3f) << "an inactive animator does not advance";
    r.go->SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "re-enabled: back to the default state";
    EXPECT_FALSE(a.GetBool("Run"));

    a.keepStateOnDisable = true;
    a.SetBool("Run", true);
    r.s.Step(10);
    // Switches the component off and on rather than its object, with no frame in between.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(a.CurrentStateName(), "Run") << "kept";
    EXPECT_TRUE(a.GetBool("Run"));
}

TEST(Animator, EventThatDeactivatesItsAnimatorStopsTheRest) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState s = MakeState("Once", 1.0f, false);
    // Both events fall inside the single 0.3 s frame below, so After can only be held back if the
    // animator notices the deactivation between two events of the same frame.
    s.clip.events = {{0.1f, "Hide", {}}, {0.2f, "After", {}}};
    c->states = {s};
    Rig r(c);
    std::vector<std::string> names;
    r.s.Ctx().animation.SetEventDispatcher(
        [&](Component& comp, std::string_view name, const AnimationEventArg&) {
            if (!dynamic_cast<Animator*>(&comp)) return false;
            names.emplace_back(name);
            // Runs while the animator is still working through its events, which is the situation
            // under test.
            if (name == "Hide") comp.GetGameObject().SetActive(false);
            return true;
        });
    r.s.Ctx().Step(0.3);
    EXPECT_EQ(names, std::vector<std::string>{"Hide"});
}

TEST(Animator, BrokenControllersAreRefusedWithTheirFault) {
    struct Case {
        const char* expected;
        // A plain function pointer is enough, since the lambdas capture nothing. Each one spoils a
        // single thing in a fresh weapon controller.
        void (*breakIt)(AnimatorController&);
    } cases[] = {
        {"default state 'Nope' does not exist", [](AnimatorController& c) { c.defaultState = "Nope"; }},
        {"transition from 'Idle' to 'Fly': the destination state does not exist",
         [](AnimatorController& c) { c.states[0].transitions[0].destination = "Fly"; }},
        {"condition parameter 'Jump' does not exist",
         [](AnimatorController& c) { c.states[0].transitions[0].conditions[0].parameter = "Jump"; }},
        {"condition on 'Speed' does not fit",
         [](AnimatorController& c) {
             // This is Idle's transition to Dash, on the float Speed. Equals is accepted for the
             // integer RunMode but not for a float.
             c.states[0].transitions[2].conditions[0].mode = AnimatorConditionMode::Equals;
         }},
        {"state 'Fire': clip length 0 is not a positive number",
         [](AnimatorController& c) { c.states[1].clip.length = 0; }},
        {"event 'Shoot' at 0.9 s lies outside the clip",
         [](AnimatorController& c) { c.states[1].clip.events[0].time = 0.9f; }},
        {"neither exit time nor conditions",
         [](AnimatorController& c) { c.states[2].transitions[0].conditions.clear(); }},
        {"state 'Idle': the name is empty or repeated",
         [](AnimatorController& c) { c.states[3].name = "Idle"; }},
    };
    // Some faults depend on the rest of the controller: 0.9 s is too late because Fire lasts 0.5
    // s, clearing the conditions of Run to Sprint leaves nothing as it has no exit time, and
    // renaming Sprint to Idle makes a duplicate.
    for (const Case& c : cases) {
        auto controller = WeaponController();
        c.breakIt(*controller);
        // A new scenario for each case keeps the log free of earlier messages, which the text
        // checks below could otherwise match.
        Testing::Scenario s;
        auto* a = s.Create("weapon")->AddComponent<Animator>();
        EXPECT_FALSE(a->SetController(controller)) << c.expected;
        EXPECT_FALSE(a->HasController());
        EXPECT_TRUE(s.Ctx().log.Contains("animator controller 'Weapon'")) << c.expected;
        EXPECT_TRUE(s.Ctx().log.Contains(c.expected)) << c.expected;
        s.Step(2); // a refused controller leaves a harmless animator
    }
}

} // namespace
