// Checks frame tasks: waits in game time against real time with the time scale at 0, nested tasks,
// waiting on another task, end-of-frame waits, stopping with the owner, and exceptions.
#include "Scenario.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Task;

// Adds nothing to Component; it is there to own the tasks the tests start.
class Host : public Engine::Component {};

// Members are initialized in the order declared: the object needs the scenario and the component
// needs the object, so this order must stay.
struct Fixture {
    Testing::Scenario s;
    Engine::GameObject* go = s.Create("host");
    Host* host = go->AddComponent<Host>();
    std::vector<std::string> log;
};

// The task keeps a reference to the log, not a copy, so the log must exist whenever the task
// resumes. "begin" shows how far it ran before its first wait.
Task WaitGame(std::vector<std::string>& log, float seconds) {
    log.push_back("begin");
    co_await Engine::WaitForSeconds{seconds};
    log.push_back("game");
}

Task WaitReal(std::vector<std::string>& log, float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    log.push_back("real");
}

TEST(FrameTask, RunsAtOnceToItsFirstWait) {
    Fixture f;
    f.host->StartCoroutine(WaitGame(f.log, 1.0f));
    // No frame has been stepped yet, so StartCoroutine itself ran the body up to its first
    // co_await.
    EXPECT_EQ(f.log, std::vector<std::string>{"begin"});
}

TEST(FrameTask, GameTimeWaitHoldsWhilePausedButRealTimeRunsOn) {
    Fixture f;
    f.s.Ctx().time.SetTimeScale(0);
    auto game = f.host->StartCoroutine(WaitGame(f.log, 0.5f));
    auto real = f.host->StartCoroutine(WaitReal(f.log, 0.5f));
    // Sixty frames are more than the half second needs, yet with the time scale at 0 only the
    // real-time wait may finish.
    f.s.Step(60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"begin", "real"}));
    EXPECT_TRUE(game.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    f.s.Ctx().time.SetTimeScale(1);
    // None of the paused frames counted, so the game wait still needs its full 30 frames; 40
    // leaves some room.
    EXPECT_TRUE(f.s.UpdateUntil(40, [&] { return !game.IsRunning(); }));
    EXPECT_EQ(f.log.back(), "game");
}

TEST(FrameTask, WaitOfHalfASecondResumesOnTheThirtiethFrame) {
    Fixture f;
    f.host->StartCoroutine(WaitGame(f.log, 0.5f));
    int frames = 0;
    // Two log entries mean "begin" and "game". The limit of 100 ends the loop if the task never
    // resumes.
    while (f.log.size() < 2 && frames < 100) {
        f.s.Step();
        ++frames;
    }
    // A frame is 1/60 of a second, so 0.5 s makes 30 frames. An error in adding up the steps would
    // show as 31.
    EXPECT_EQ(frames, 30);
}

TEST(FrameTask, NextFrameWaitsExactlyOneFrameEvenWhenStartedInUpdate) {
    Fixture f;
    int resumedAt = -1;
    // A coroutine lambda's captures live in the lambda object, not in the coroutine's own frame.
    // It therefore needs a named variable that lasts as long as the task runs; a temporary would
    // be gone after the first wait.
    auto body = [&]() -> Task {
        co_await Engine::NextFrame{};
        resumedAt = static_cast<int>(f.s.Ctx().time.FrameCount());
    };
    f.host->StartCoroutine(body());
    f.s.Step(3);
    // Started before frame 0, the task must sit that frame out and resume in frame 1, not later.
    EXPECT_EQ(resumedAt, 1);
}

Task Inner(std::vector<std::string>& log) {
    log.push_back("inner-start");
    co_await Engine::NextFrame{};
    log.push_back("inner-end");
}

Task Outer(std::vector<std::string>& log) {
    log.push_back("outer-start");
    co_await Inner(log);
    log.push_back("outer-end");
}

TEST(FrameTask, NestedTaskRunsInlineAndResumesItsCaller) {
    Fixture f;
    auto h = f.host->StartCoroutine(Outer(f.log));
    EXPECT_EQ(f.log, (std::vector<std::string>{"outer-start", "inner-start"}));
    // Started before frame 0 ran: its next frame is frame 1.
    f.s.Step(2);
    // Only frames 0 and 1 have run, so the outer task went on in the same frame in which the inner
    // one ended.
    EXPECT_EQ(f.log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST(FrameTask, WaitingOnAnotherTaskAndOnConditions) {
    Fixture f;
    bool flag = false;
    auto first = f.host->StartCoroutine(WaitGame(f.log, 0.1f));
    // The handle is a parameter and so is kept in the coroutine's frame, unlike the captured flag
    // and log.
    auto waiter = [&](Engine::TaskHandle other) -> Task {
        co_await other;
        f.log.push_back("after-other");
        co_await Engine::WaitUntil{[&] { return flag; }};
        f.log.push_back("after-flag");
    };
    f.host->StartCoroutine(waiter(first));
    // The first task needs 6 frames for its 0.1 s. The rest show that the waiter stays parked
    // while the flag is false.
    f.s.Step(20);
    EXPECT_EQ(f.log.back(), "after-other");
    flag = true;
    f.s.Step();
    EXPECT_EQ(f.log.back(), "after-flag");
}

TEST(FrameTask, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    // Records when LateUpdate runs, so the log shows the order of the two within a single frame.
    struct Late : Engine::Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    Fixture f;
    f.go->AddComponent<Late>()->log = &f.log;
    auto body = [&]() -> Task {
        co_await Engine::WaitForEndOfFrame{};
        f.log.push_back("end-of-frame");
    };
    f.host->StartCoroutine(body());
    f.s.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST(FrameTask, StopsWhenTheOwnerIsDestroyedOrDeactivated) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (Case c : {Case{"destroy", true}, Case{"deactivate", false}}) {
        Fixture f;
        int ticks = 0;
        auto body = [&]() -> Task {
            for (;;) {
                co_await Engine::NextFrame{};
                ++ticks;
            }
        };
        auto h = f.host->StartCoroutine(body());
        f.s.Step(3); // frames 0, 1, 2: resumed in 1 and 2
        EXPECT_EQ(ticks, 2) << c.name;
        // Both ways must end the task at once: the three frames that follow may not add a tick.
        if (c.destroy)
            f.s.Ctx().Destroy(f.go);
        else
            f.go->SetActive(false);
        f.s.Step(3);
        EXPECT_EQ(ticks, 2) << c.name;
        // The handle can still be asked after its task has ended, even when the owner was
        // destroyed.
        EXPECT_FALSE(h.IsRunning()) << c.name;
        if (!c.destroy) {
            // A deactivated object's tasks do not come back when it is activated again.
            f.go->SetActive(true);
            f.s.Step(2);
            EXPECT_EQ(ticks, 2) << c.name;
        }
    }
}

TEST(FrameTask, TaskCanStopItselfAndStopOthers) {
    Fixture f;
    int a = 0;
    Engine::TaskHandle other = f.host->StartCoroutine(WaitGame(f.log, 10.0f));
    auto body = [&]() -> Task {
        co_await Engine::NextFrame{};
        ++a;
        f.host->StopCoroutine(other);
        // This stops the task that is making the call. Control still returns here and the body
        // runs on to the next co_await, from which it is not resumed, so the second increment is
        // not reached.
        f.host->StopAllCoroutines();
        co_await Engine::NextFrame{};
        ++a;
    };
    f.host->StartCoroutine(body());
    f.s.Step(5);
    EXPECT_EQ(a, 1);
    // The other task had 10 seconds to wait, so five frames cannot have finished it; only the stop
    // accounts for a count of 0.
    EXPECT_EQ(f.s.Ctx().tasks.RunningCount(), 0u);
}

TEST(FrameTask, ExceptionIsLoggedAndEndsOnlyThatTask) {
    Fixture f;
    // Throws after a wait, so the exception comes up while a frame is being stepped and not inside
    // StartCoroutine.
    auto bad = []() -> Task {
        co_await Engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    f.host->StartCoroutine(bad());
    auto good = f.host->StartCoroutine(WaitGame(f.log, 0.1f));
    f.s.Step(10);
    EXPECT_TRUE(f.s.Ctx().log.Contains("boom"));
    EXPECT_EQ(f.log.back(), "game");
}

TEST(FrameTask, RefusedOnAnInactiveObject) {
    Fixture f;
    f.go->SetActive(false);
    auto h = f.host->StartCoroutine(WaitGame(f.log, 0.1f));
    EXPECT_FALSE(h);
    // Not even "begin" was logged, so the body did not start at all.
    EXPECT_TRUE(f.log.empty());
}

} // namespace

namespace {

// A nested task waiting on a condition that holds shared state: the condition is destroyed once,
// after it held (this once crashed with a double destruction).
Engine::Task NestedWaitOnShared(std::shared_ptr<int> flag, std::vector<int>& out) {
    for (int i = 0; i < 2; ++i) {
        // Each pass gives the condition its own share of the pointer. The second wait finds the
        // value already positive, so both passes can finish soon after the flag is set.
        std::shared_ptr<int> copy = flag;
        co_await Engine::WaitUntil{[copy] { return *copy > 0; }};
        out.push_back(*copy);
    }
}

TEST(FrameTask, NestedConditionHoldingSharedStateIsReleasedOnce) {
    Fixture f;
    auto flag = std::make_shared<int>(0);
    std::vector<int> out;
    auto outer = [&]() -> Task { co_await NestedWaitOnShared(flag, out); };
    auto h = f.host->StartCoroutine(outer());
    // The value is still 0, so these frames test the condition repeatedly without letting the task
    // go on.
    f.s.Step(3);
    *flag = 5;
    EXPECT_TRUE(f.s.UpdateUntil(5, [&] { return !h.IsRunning(); }));
    EXPECT_EQ(out, (std::vector<int>{5, 5}));
    // With the task finished, its parameter, its local copy and the conditions must all have given
    // up their share, leaving only the test's own pointer. A leaked condition would keep the count
    // above 1.
    EXPECT_EQ(flag.use_count(), 1);
}

} // namespace
