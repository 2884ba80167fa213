// Checks value tweens and the manager in 1/60 s frames: loop positions at known times, delays,
// default ease, kill and complete (also by target and by id, and from the tween's own callbacks),
// targets destroyed mid-tween, real time against game time, and delayed calls.
#include "Scenario.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

// One float driven by tweens, and a record of the callbacks that fired.
struct Fixture {
    // The scenario must stay declared before the reference below, which is bound from it during
    // construction.
    Testing::Scenario s;
    Engine::TweenManager& tweens = s.Ctx().tweens;
    float value = 0.0f;
    // Counts setter calls, so a test can tell that nothing was written even where the value would
    // have stayed the same.
    int writes = 0;
    std::vector<std::string> events;

    // The getter and setter capture this, so a fixture must stay in place while its tweens run. No
    // ease is set here, which lets tests see the manager's default.
    Tween ValueTo(float end, float duration) {
        return tweens.To<float>([this] { return value; },
                                [this](float v) {
                                    value = v;
                                    ++writes;
                                },
                                end, duration);
    }
    // Returns the handle it was given, so a test can go on chaining settings after the three
    // recorders are attached.
    Tween Recorded(Tween t) {
        t.OnStart([this] { events.push_back("start"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
        return t;
    }
};

TEST(Tween, LoopsReachExactPositionsAtKnownFrames) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
        bool active;
    };
    // 0 -> 1, linear, 0.5 s a loop (30 frames).
    const Case cases[] = {
        {LoopType::Restart, 2, 15, 0.5f, true},
        {LoopType::Restart, 2, 40, 1.0f / 3.0f, true}, // second loop, a third in
        {LoopType::Restart, 2, 60, 1.0f, false},
        {LoopType::Yoyo, 2, 40, 2.0f / 3.0f, true}, // on its way back
        {LoopType::Yoyo, 2, 60, 0.0f, false},
        {LoopType::Yoyo, 3, 90, 1.0f, false},
        {LoopType::Incremental, 2, 40, 4.0f / 3.0f, true},
        {LoopType::Incremental, 2, 60, 2.0f, false},
        {LoopType::Yoyo, -1, 70, 1.0f / 3.0f, true}, // third pass, forward again
    };
    // Frame 40 is 10 frames into the second loop of 30. Restart gives 1/3 there, Yoyo runs back to
    // 1 - 1/3 = 2/3, and Incremental adds the finished loop for 1 + 1/3 = 4/3. Each case gets a
    // new fixture, so value starts at 0 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames);
        Fixture f;
        Tween t = f.ValueTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        f.s.Step(c.frames);
        EXPECT_NEAR(f.value, c.expected, 1e-4f);
        // The frame that reaches the total length also ends the tween: two loops are already
        // inactive at frame 60, not one frame later.
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST(Tween, StepCompleteOncePerLoopAndElapsedCountsLoops) {
    Fixture f;
    int steps = 0;
    Tween t = f.ValueTo(1.0f, 0.5f).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 45 frames are 0.75 s: one whole loop and 0.25 s of the second. Elapsed counts both unless
    // passed false, and the percentage is taken over all three loops, 0.75 / 1.5 = 0.5.
    f.s.Step(45);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
    EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    // Frames 60 and 90 close the second and third loops, so the last loop also reports its step.
    f.s.Step(45);
    EXPECT_EQ(steps, 3);
}

TEST(Tween, DelayHoldsTheStartAndTheStartValueIsReadThen) {
    Fixture f;
    Tween t = f.Recorded(f.ValueTo(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
    // 29 frames are one short of the 0.5 s delay, so neither a callback nor a write may have
    // happened yet.
    f.s.Step(29);
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(f.writes, 0);
    f.value = 0.5f; // the start is read when the delay is over, not at creation
    f.s.Step(1);
    EXPECT_EQ(f.events, std::vector<std::string>{"start"});
    // Half of the 0.5 s duration has run since the start was read as 0.5, giving 0.5 + (1 - 0.5) *
    // 0.5 = 0.75. A start read at creation would give 0.5.
    f.s.Step(15);
    EXPECT_NEAR(f.value, 0.75f, 1e-4f);
    f.s.Step(15);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
    EXPECT_EQ(f.events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, DefaultEaseIsOutQuadAndSettable) {
    Fixture f;
    f.ValueTo(1.0f, 1.0f);
    // Half-way through, OutQuad gives 1 - 0.5^2 = 0.75, where a linear tween would be at 0.5.
    f.s.Step(30);
    EXPECT_NEAR(f.value, 0.75f, 1e-4f);

    Fixture g;
    // The default is changed before the tween is made; this test does not settle what happens to
    // tweens that already exist.
    g.tweens.SetDefaultEase(Ease::Linear);
    g.ValueTo(1.0f, 1.0f);
    g.s.Step(30);
    EXPECT_NEAR(g.value, 0.5f, 1e-4f);
}

TEST(Tween, RelativeSnappingAndFrom) {
    Fixture f;
    f.value = 2.0f;
    // Relative makes 3 a distance, so the tween ends at 2 + 3 = 5. Snapping rounds the written
    // values to whole numbers.
    f.ValueTo(3.0f, 1.0f).SetEase(Ease::Linear).SetRelative().SetSnapping();
    f.s.Step(20); // 2 + 3 * 1/3 = 3
    EXPECT_FLOAT_EQ(f.value, 3.0f);
    f.s.Step(5); // 3.25 rounds to 3
    EXPECT_FLOAT_EQ(f.value, 3.0f);
    f.s.Step(35);
    EXPECT_FLOAT_EQ(f.value, 5.0f);

    Fixture g;
    g.value = 1.0f;
    // From turns the tween round: it runs from the given 0 to the 1 that value held when the tween
    // was made.
    g.ValueTo(0.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(g.value, 0.0f); // the from value is written at once
    g.s.Step(30);
    EXPECT_NEAR(g.value, 0.5f, 1e-4f);
    g.s.Step(30);
    EXPECT_FLOAT_EQ(g.value, 1.0f);
}

TEST(Tween, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Fixture f;
        Tween t = f.Recorded(f.ValueTo(10.0f, 1.0f).SetEase(Ease::Linear));
        f.s.Step(30);
        t.Kill(complete);
        // Kept so that the later exact comparison shows that neither the calls on the dead handle
        // nor 30 more frames write again.
        const float after = f.value;
        EXPECT_NEAR(after, complete ? 10.0f : 5.0f, 1e-3f);
        EXPECT_EQ(f.events, complete ? (std::vector<std::string>{"start", "complete", "kill"})
                                     : (std::vector<std::string>{"start", "kill"}));
        EXPECT_FALSE(t.IsActive());
        t.Kill(true); // a dead handle does nothing
        t.Complete();
        f.s.Step(30);
        EXPECT_EQ(f.value, after);
        EXPECT_EQ(f.events.size(), complete ? 3u : 2u);
        EXPECT_EQ(f.tweens.ActiveCount(), 0);
    }
}

TEST(Tween, CompletingAnEndlessLoopEndsItsCurrentLoop) {
    Fixture f;
    Tween t = f.Recorded(f.ValueTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo));
    // The second loop began at frame 30 and runs from 1 to 0, so completing it lands on 0, the end
    // of the current loop, not on the tween's end value of 1.
    f.s.Step(40); // on the way back
    t.Kill(true);
    EXPECT_FLOAT_EQ(f.value, 0.0f);
    EXPECT_EQ(f.events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST(Tween, KillByTargetAndById) {
    Fixture f;
    Engine::GameObject* a = f.s.Create("a");
    Engine::GameObject* b = f.s.Create("b");
    float va = 0, vb = 0, vc = 0;
    // The inner lambdas capture v by reference, which refers to the caller's float and not to the
    // parameter, so they stay valid after make returns.
    auto make = [&](float& v) {
        return f.tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f);
    };
    make(va).SetTarget(a);
    make(vb).SetTarget(b).SetId("pulse");
    // This tween has an id but no target, so killing by object passes it over and it is the one
    // left for KillAll.
    make(vc).SetId(7);
    Tween move = Engine::DOMove(a->GetTransform(), {5, 0, 0}, 1.0f); // targets a's transform
    f.s.Step(10);
    EXPECT_TRUE(f.tweens.IsTweening(a));
    EXPECT_TRUE(f.tweens.IsTweening(&a->GetTransform()));

    EXPECT_EQ(f.tweens.Kill(a), 2); // the tween on a and the one on a's transform
    EXPECT_FALSE(f.tweens.IsTweening(a));
    EXPECT_FALSE(move.IsActive());
    // Passing true completes the tween as it is killed, so vb jumps to 1 after only 10 of its 60
    // frames.
    EXPECT_EQ(f.tweens.KillById("pulse", true), 1);
    EXPECT_FLOAT_EQ(vb, 1.0f);
    EXPECT_EQ(f.tweens.KillById("other"), 0);
    EXPECT_TRUE(f.tweens.IsTweeningId(7));

    const float frozen = va;
    f.s.Step(10);
    EXPECT_EQ(va, frozen);
    EXPECT_GT(vc, 0.0f);
    EXPECT_EQ(f.tweens.KillAll(), 1);
}

TEST(Tween, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    Fixture f;
    Engine::GameObject* go = f.s.Create("mover");
    Tween move = f.Recorded(Engine::DOMove(go->GetTransform(), {10, 0, 0}, 1.0f));
    Tween value = f.Recorded(f.ValueTo(1.0f, 1.0f).SetTarget(go));
    f.s.Step(10);
    // The start events are already recorded; clearing them means that anything found later was
    // fired after the destruction.
    f.events.clear();
    const int writes = f.writes;
    // The count must hold from this call on, even in the first frame below, during which the
    // object still exists.
    f.s.Ctx().Destroy(go);
    f.s.Step(60); // the object is freed at the end of the first of these frames
    EXPECT_EQ(f.writes, writes);
    EXPECT_TRUE(f.events.empty()); // no completion, no kill callbacks
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(f.tweens.ActiveCount(), 0);
}

TEST(Tween, RealTimeRunsWhilePausedAndGameTimeHolds) {
    Fixture f;
    float real = 0;
    // The scale is zero before the first step, so the game-time tween gets no time at all and its
    // start callback must not fire.
    f.s.Ctx().time.SetTimeScale(0.0f);
    Tween game = f.Recorded(f.ValueTo(1.0f, 0.5f).SetEase(Ease::Linear));
    f.tweens.To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    f.s.Step(15);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_TRUE(f.events.empty()); // not even started
    f.s.Ctx().time.SetTimeScale(2.0f);
    // At scale 2 these 15 frames are 0.5 s of game time, the whole length of the game tween, but
    // 0.25 s of real time, the second half of the other one.
    f.s.Step(15);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
    EXPECT_FALSE(game.IsActive());
}

TEST(Tween, DelayedCallRunsInRealTimeUnlessToldOtherwise) {
    Fixture f;
    int realCalls = 0, gameCalls = 0, killedCalls = 0;
    f.s.Ctx().time.SetTimeScale(0.0f);
    f.tweens.DelayedCall(0.5f, [&] { ++realCalls; });
    // The last argument, false, puts this call on game time, which stands still until the scale is
    // raised below.
    f.tweens.DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);
    f.tweens.DelayedCall(0.25f, [&] { ++killedCalls; }).SetId("later");
    // 10 frames are about 0.17 s, so the 0.25 s call is still waiting when it is killed by its id.
    f.s.Step(10);
    EXPECT_EQ(f.tweens.KillById("later"), 1);
    f.s.Step(19);
    EXPECT_EQ(realCalls, 0);
    f.s.Step(1); // the thirtieth frame: 0.5 s
    EXPECT_EQ(realCalls, 1);
    // The extra frames show that a delayed call fires once and does not repeat.
    f.s.Step(60);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(killedCalls, 0);
    // None of the game-time delay has passed so far, so it needs its full 30 frames; the limit of
    // 31 leaves one to spare.
    f.s.Ctx().time.SetTimeScale(1.0f);
    EXPECT_TRUE(f.s.UpdateUntil(31, [&] { return gameCalls == 1; }));
}

TEST(Tween, PauseHoldsAndPlayGoesOn) {
    Fixture f;
    Tween t = f.ValueTo(1.0f, 0.5f).SetEase(Ease::Linear);
    f.s.Step(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // The pause lasts longer than the 15 frames the tween has left, so a tween that ran on would
    // be at 1 by now.
    f.s.Step(30);
    EXPECT_NEAR(f.value, 0.5f, 1e-4f);
    t.Play();
    f.s.Step(15);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
}

TEST(Tween, CallbacksMayKillTheirOwnTweenOrMakeNewOnes) {
    // Killed from its own update: nothing runs after that step.
    Fixture f;
    int updates = 0;
    // The handle is declared before it is assigned, so that the callback can capture it by
    // reference and finds the running tween in it when it fires.
    Tween t;
    t = f.Recorded(f.ValueTo(1.0f, 1.0f)).OnUpdate([&] {
        if (++updates == 10) t.Kill();
    });
    f.s.Step(30);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(f.events, (std::vector<std::string>{"start", "kill"}));

    // Killed with completion from its own update: it jumps to the end once that step is over.
    Fixture g;
    Tween u;
    u = g.Recorded(g.ValueTo(1.0f, 1.0f)).OnUpdate([&] { u.Kill(true); });
    // A single frame covers start, update and completion, and each of the recorded events still
    // appears once and in order.
    g.s.Step(1);
    EXPECT_FLOAT_EQ(g.value, 1.0f);
    EXPECT_EQ(g.events, (std::vector<std::string>{"start", "complete", "kill"}));

    // A completion that starts the next tween, which first moves in the next frame.
    Fixture h;
    float second = 0;
    h.ValueTo(1.0f, 0.1f).OnComplete([&] {
        h.tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.1f)
            .SetEase(Ease::Linear);
    });
    // The first tween lasts 6 frames, so the second is made during the last of these and has not
    // moved. Three frames later it is half-way through its own 6.
    h.s.Step(6);
    EXPECT_EQ(second, 0.0f);
    h.s.Step(3);
    EXPECT_NEAR(second, 0.5f, 1e-4f);
}

TEST(Tween, BadInputIsLoggedAndRefused) {
    Fixture f;
    // Without a getter there is no start value to read, so the handle comes back inactive and one
    // error is logged.
    Tween none = f.tweens.To<float>(
        nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none.IsActive());
    Tween negative = f.ValueTo(1.0f, -2.0f);
    f.s.Step(1);
    EXPECT_FLOAT_EQ(f.value, 1.0f); // taken as an instant tween
    EXPECT_FALSE(negative.IsActive());
    // The whole log is counted, so an error from anywhere else in the scenario would also fail
    // this; the two expected are the missing getter and the negative duration.
    int errors = 0;
    for (const auto& r : f.s.Ctx().log.Records())
        if (r.level == Engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 2);
}

} // namespace
