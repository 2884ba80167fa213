// Checks the transform tweens on a real scene object in 1/60 s frames: the jump lands where it was
// sent after rising by its power, also when completed early; a path is followed at constant speed
// and turns the object along it; euler rotations take the library's shortest way (-180 stays
// negative); scale and local moves end on their values.
#include "engine/tween/TransformTweens.h"

#include "Scenario.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Engine::Ease;
using Engine::Vector3;

struct Fixture {
    Testing::Scenario s;
    Engine::GameObject* go = s.Create("mover");
    Engine::Transform& t = go->GetTransform();
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(TransformTweens, JumpRisesByItsPowerAndLandsOnTheEnd) {
    for (int jumps : {1, 2}) {
        SCOPED_TRACE(jumps);
        Fixture f;
        f.t.SetPosition({0, 0, 0});
        Engine::Sequence jump = Engine::DOJump(f.t, {4, 1, -2}, 2.0f, jumps, 1.0f);
        float highest = 0.0f;
        int landings = 0; // frames where the object comes back down near its floor before the end
        float previous = 0.0f;
        bool rising = true;
        for (int i = 0; i < 60; ++i) {
            f.s.Step();
            const float y = f.t.Position().y;
            highest = std::max(highest, y);
            if (rising && y < previous) rising = false;
            if (!rising && y > previous) {
                rising = true;
                ++landings;
            }
            previous = y;
        }
        EXPECT_GT(highest, 2.0f);
        EXPECT_LT(highest, 3.0f);
        EXPECT_EQ(landings, jumps - 1);
        ExpectNear(f.t.Position(), {4, 1, -2});
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST(TransformTweens, JumpKilledWithCompletionLands) {
    Fixture f;
    Engine::Sequence jump = Engine::DOJump(f.t, {3, 0.5f, 0}, 1.0f, 1, 1.0f);
    f.s.Step(20);
    jump.Kill(true);
    ExpectNear(f.t.Position(), {3, 0.5f, 0});
}

TEST(TransformTweens, PathAtConstantSpeedTurnedAlongIt) {
    Fixture f;
    Engine::PathOptions options;
    options.orient = true;
    Engine::DOPath(f.t, {{1, 0, 0}, {1, 3, 0}}, 1.0f, options).SetEase(Ease::Linear);
    f.s.Step(15); // a quarter of the length 4
    ExpectNear(f.t.Position(), {1, 0, 0});
    f.s.Step(15);
    ExpectNear(f.t.Position(), {1, 1, 0});
    ExpectNear(f.t.Forward(), {0, 1, 0});
    f.s.Step(30);
    ExpectNear(f.t.Position(), {1, 3, 0});

    Fixture g; // a smooth path still passes through its points
    options.type = Engine::PathType::CatmullRom;
    options.orient = false;
    Engine::DOPath(g.t, {{2, 2, 0}, {4, 0, 0}}, 1.0f, options).SetEase(Ease::Linear);
    g.s.Step(30);
    ExpectNear(g.t.Position(), {2, 2, 0}, 0.05f);
    g.s.Step(30);
    ExpectNear(g.t.Position(), {4, 0, 0});
}

TEST(TransformTweens, EulerRotationTakesTheShortWayAndMinus180StaysNegative) {
    Fixture f;
    Engine::DORotate(f.t, {0, 0, -180}, 1.0f).SetEase(Ease::Linear);
    f.s.Step(30);
    EXPECT_NEAR(f.t.EulerAngles().z, 270.0f, 0.05f); // -90 on the way
    Fixture g;
    g.t.SetEulerAngles({0, 350, 0});
    Engine::DOLocalRotate(g.t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    g.s.Step(30);
    EXPECT_NEAR(g.t.EulerAngles().y, 0.0f, 0.05f); // through 360, not back through 180
}

TEST(TransformTweens, ScaleLocalMoveAndLookAtEndOnTheirValues) {
    Fixture f;
    Engine::GameObject* parent = f.s.Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    f.t.SetParent(&parent->GetTransform(), false);
    Engine::DOLookAt(f.t, {10, 0, -5}, 0.25f); // the direction is taken at its first step, before the move
    Engine::DOScale(f.t, 0.5f, 0.25f);
    Engine::DOLocalMoveY(f.t, 2.0f, 0.25f);
    f.s.Step(15);
    ExpectNear(f.t.LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(f.t.Position(), {10, 2, 0});
    ExpectNear(f.t.Forward(), {0, 0, -1});
}

TEST(TransformTweens, PunchScaleReturnsToItsStart) {
    Fixture f;
    f.t.SetLocalScale({2, 2, 2});
    Engine::DOPunchScale(f.t, {1, 1, 1}, 0.5f).SetEase(Ease::Linear);
    f.s.Step(1);
    EXPECT_GT(f.t.LocalScale().x, 2.0f);
    f.s.Step(29);
    ExpectNear(f.t.LocalScale(), {2, 2, 2});
}

} // namespace
