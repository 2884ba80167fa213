// Checks sequences in 1/60 s frames: a timeline of append, join, insert, interval and callbacks
// reaches its values in order; relative items read their start when their turn comes; loops restart
// (writing the start values back) or run the timeline backward; killing from inside; eased timelines.
#include "Scenario.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;

struct Fixture {
    Testing::Scenario s;
    Engine::TweenManager& tweens = s.Ctx().tweens;
    Engine::Vector3 v;
    std::vector<std::string> events;

    Tween Axis(int axis, float end, float duration) {
        return tweens
            .To<float>([this, axis] { return v[axis]; }, [this, axis](float x) { v[axis] = x; }, end,
                       duration)
            .SetEase(Ease::Linear);
    }
};

TEST(Sequence, TimelineRunsItsItemsInOrder) {
    Fixture f;
    Sequence seq = f.tweens.CreateSequence();
    seq.Append(f.Axis(0, 1.0f, 0.5f)) // x: 0 .. 0.5 s
        .Join(f.Axis(1, 2.0f, 0.5f))  // y: 0 .. 0.5 s
        .AppendInterval(0.25f)        // nothing until 0.75 s
        .Append(f.Axis(0, 1.0f, 0.5f).SetRelative().OnStart([&] {
            f.events.push_back("x2 from " + std::to_string(f.v.x));
        }))
        .Insert(0.25f, f.Axis(2, 1.0f, 0.25f)) // z: 0.25 .. 0.5 s
        .InsertCallback(0.5f, [&] { f.events.push_back("mid"); })
        .AppendCallback([&] { f.events.push_back("end"); })
        .OnComplete([&] { f.events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    f.s.Step(15); // 0.25 s
    EXPECT_NEAR(f.v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(f.v.y, 1.0f, 1e-4f);
    EXPECT_NEAR(f.v.z, 0.0f, 1e-4f);
    f.s.Step(15); // 0.5 s
    EXPECT_NEAR(f.v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.v.z, 1.0f, 1e-4f);
    EXPECT_EQ(f.events, std::vector<std::string>{"mid"});
    f.s.Step(15); // 0.75 s: the relative move starts from where the first one ended
    EXPECT_NEAR(f.v.x, 1.0f, 1e-4f);
    f.s.Step(15); // 1.0 s
    EXPECT_NEAR(f.v.x, 1.5f, 1e-4f);
    f.s.Step(15); // 1.25 s
    EXPECT_FLOAT_EQ(f.v.x, 2.0f);
    EXPECT_EQ(f.events, (std::vector<std::string>{"mid", "x2 from 1.000000", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(f.tweens.ActiveCount(), 0);
}

TEST(Sequence, PrependIntervalShiftsTheTimeline) {
    Fixture f;
    Sequence seq = f.tweens.CreateSequence();
    seq.Append(f.Axis(0, 1.0f, 0.5f)).PrependInterval(0.5f);
    f.s.Step(30);
    EXPECT_NEAR(f.v.x, 0.0f, 1e-4f);
    f.s.Step(15);
    EXPECT_NEAR(f.v.x, 0.5f, 1e-4f);
}

TEST(Sequence, LoopsRestartFromTheStartValuesOrRunBackward) {
    struct Case {
        LoopType type;
        int frames;
        float expected;
    };
    // One relative move of +1 over 0.5 s, two loops.
    const Case cases[] = {
        {LoopType::Restart, 45, 0.5f}, // rewound to 0, half-way again (not 1.5)
        {LoopType::Restart, 60, 1.0f},
        {LoopType::Yoyo, 45, 0.5f}, // half-way back
        {LoopType::Yoyo, 60, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " @" << c.frames);
        Fixture f;
        int steps = 0;
        Sequence seq = f.tweens.CreateSequence();
        seq.Append(f.Axis(0, 1.0f, 0.5f).SetRelative()).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        f.s.Step(c.frames);
        EXPECT_NEAR(f.v.x, c.expected, 1e-4f);
        EXPECT_EQ(steps, c.frames >= 60 ? 2 : 1);
    }
}

TEST(Sequence, EndlessPulseRepeatsAndKillWithCompletionRestsAtTheLoopEnd) {
    // Down to 0.5 in 0.25 s, back to 1 in 0.25 s, a pause of 0.25 s in real time, for ever.
    Fixture f;
    f.v.x = 1.0f;
    int callbacks = 0;
    Sequence seq = f.tweens.CreateSequence();
    seq.Append(f.Axis(0, 0.5f, 0.25f))
        .Append(f.Axis(0, 1.0f, 0.25f))
        .AppendCallback([&] { ++callbacks; })
        .AppendInterval(0.25f)
        .SetLoops(-1)
        .SetUpdate(true);
    f.s.Ctx().time.SetTimeScale(0.0f);
    f.s.Step(45 + 15); // one loop and a third: going down again
    EXPECT_NEAR(f.v.x, 0.5f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    f.s.Step(45);
    EXPECT_EQ(callbacks, 2);
    seq.Kill(true);
    EXPECT_FLOAT_EQ(f.v.x, 1.0f);
    EXPECT_EQ(callbacks, 3);
}

TEST(Sequence, EaseReshapesTheWholeTimeline) {
    Fixture f;
    Sequence seq = f.tweens.CreateSequence();
    seq.Append(f.Axis(0, 1.0f, 0.5f)).Append(f.Axis(1, 1.0f, 0.5f)).SetEase(Ease::OutQuad);
    f.s.Step(30); // the timeline is at 0.75 s
    EXPECT_FLOAT_EQ(f.v.x, 1.0f);
    EXPECT_NEAR(f.v.y, 0.5f, 1e-4f);
}

TEST(Sequence, KilledFromAnItemsCallback) {
    Fixture f;
    int updates = 0, later = 0;
    Sequence seq = f.tweens.CreateSequence();
    Tween first = f.Axis(0, 1.0f, 0.5f);
    first.OnUpdate([&] {
        if (++updates == 5) seq.Kill();
    });
    seq.Append(first).Append(f.Axis(1, 1.0f, 0.5f).OnStart([&] { ++later; }));
    f.s.Step(60);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(f.tweens.ActiveCount(), 0);
}

TEST(Sequence, RefusesItemsThatCannotBelong) {
    Fixture f;
    Sequence seq = f.tweens.CreateSequence();
    Tween t = f.Axis(0, 1.0f, 0.5f);
    seq.Append(t);
    seq.Append(t);   // already inside
    seq.Append(seq); // itself
    Tween endless = f.Axis(1, 1.0f, 0.5f).SetLoops(-1);
    seq.Append(endless); // kept, but plays once
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    f.s.Step(1);
    seq.Append(f.Axis(2, 1.0f, 0.5f)); // the sequence has started
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    int errors = 0;
    for (const auto& r : f.s.Ctx().log.Records())
        if (r.level == Engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 4);
    t.Kill(); // items go with their sequence only
    EXPECT_TRUE(t.IsActive());
    f.s.Step(60);
    EXPECT_FLOAT_EQ(f.v.y, 1.0f);
}

} // namespace
