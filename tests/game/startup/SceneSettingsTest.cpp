// Checks the small scene-setting components: the frame rate asked at creation, the fog snapshot and
// its restore (only linear fog is applied), the animator speed and random offset set in the first
// frame, and the wings turning about their own forward axis in game time.
#include "GameScenario.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/startup/AnimationSpeedSet.h"
#include "game/startup/AnimatonRandomizer.h"
#include "game/startup/FogSettings.h"
#include "game/startup/FramerateController.h"
#include "game/startup/WingsRotate.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// An animator whose controller has the float parameter "offset" (default 0).
Engine::Animator* AddAnimator(Engine::GameObject& object) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Idle";
    // The name must match the one the randomizer test reads with GetFloat.
    controller->parameters.push_back({"offset", Engine::AnimatorParameterType::Float});
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.clip.length = 1.0f;
    idle.clip.loop = true;
    // The state is copied into the list, so its name and clip have to be filled in before this
    // line.
    controller->states.push_back(idle);
    auto* animator = object.AddComponent<Engine::Animator>();
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot be used in
    // a function that returns a pointer.
    EXPECT_TRUE(animator->SetController(std::move(controller)));
    return animator;
}

TEST(FramerateController, AsksForSixtyFramesAsSoonAsCreated) {
    Testing::GameScenario s;
    // Setting another value first proves that the 60 comes from the component. No frame is
    // stepped, so it must be set while the component is being added.
    s.Ctx().app.SetTargetFrameRate(-1);
    s.Create("Settings")->AddComponent<Base::FramerateController>();
    EXPECT_EQ(s.Ctx().app.TargetFrameRate(), 60);
}

TEST(FogSettings, CreateTakesTheSceneFogAtEightBitsPerChannel) {
    Testing::GameScenario s;
    Engine::RenderSettings& scene = s.Ctx().renderSettings;
    // Red falls between two 8-bit steps, while green (153) and blue (255) land on one, so only red
    // shows the rounding.
    scene.fogColor = {0.3f, 0.6f, 1.0f, 1.0f};
    scene.fogStartDistance = 12.0f;
    scene.fogEndDistance = 80.0f;
    // The snapshot keeps the mode as it is, even one that Restore will not apply.
    scene.fogMode = Engine::FogMode::Exponential;
    auto* fog = s.Create("Fog")->AddComponent<Base::FogSettings>();
    fog->Create();
    EXPECT_FLOAT_EQ(fog->fogColor.r, 77.0f / 255.0f); // 0.3 × 255 = 76.5 rounds up
    EXPECT_FLOAT_EQ(fog->fogColor.g, 153.0f / 255.0f);
    EXPECT_FLOAT_EQ(fog->fogColor.b, 1.0f);
    EXPECT_FLOAT_EQ(fog->fogStart, 12.0f);
    EXPECT_FLOAT_EQ(fog->fogEnd, 80.0f);
    EXPECT_EQ(fog->fogMode, Engine::FogMode::Exponential);
}

TEST(FogSettings, RestoreAppliesOnlyLinearFogAndSwitchesOtherModesOff) {
    struct Case {
        Engine::FogMode mode;
        bool applied;
    };
    for (const Case c : {Case{Engine::FogMode::Linear, true}, Case{Engine::FogMode::Exponential, false},
                         Case{Engine::FogMode::ExponentialSquared, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Testing::GameScenario s;
        Engine::RenderSettings& scene = s.Ctx().renderSettings;
        scene.fog = true;
        // The scene's mode and distances differ from the component's 20 and 90, so the checks can
        // tell a field that was written from one left alone.
        scene.fogMode = Engine::FogMode::ExponentialSquared;
        scene.fogStartDistance = 1.0f;
        scene.fogEndDistance = 2.0f;
        auto* fog = s.Create("Fog")->AddComponent<Base::FogSettings>();
        fog->fogColor = {1.0f, 0.0f, 0.0f, 1.0f};
        fog->fogStart = 20.0f;
        fog->fogEnd = 90.0f;
        fog->fogMode = c.mode;
        fog->Restore();
        // For the exponential modes only this switch changes: the fog goes off, and distances,
        // colour and mode stay as the scene had them.
        EXPECT_EQ(scene.fog, c.applied);
        EXPECT_FLOAT_EQ(scene.fogStartDistance, c.applied ? 20.0f : 1.0f);
        EXPECT_FLOAT_EQ(scene.fogEndDistance, c.applied ? 90.0f : 2.0f);
        // The 0.5 is the default green of the scene's fog, which this test never sets. A change of
        // that default would break this check.
        EXPECT_EQ(scene.fogColor.g, c.applied ? 0.0f : 0.5f);
        EXPECT_EQ(scene.fogMode, c.applied ? Engine::FogMode::Linear : Engine::FogMode::ExponentialSquared);
    }
}

TEST(AnimationSpeedSet, SetsTheAnimatorSpeedInTheFirstFrame) {
    Testing::GameScenario s;
    auto* object = s.Create("Walker");
    auto* animator = AddAnimator(*object);
    object->AddComponent<AnimationSpeedSet>()->speed = 0.4f;
    // Adding the component changes nothing yet. The speed is applied in the first frame, which is
    // why it can still be assigned after AddComponent.
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    s.Step();
    EXPECT_FLOAT_EQ(animator->speed, 0.4f);
}

TEST(AnimatonRandomizer, OffsetStaysInMinToMaxPlusATenth) {
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{2.0f, 5.0f}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // Both start outside the tested ranges, on the wrong side, so the first offset replaces
        // them.
        float lowest = 100.0f, highest = -100.0f;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // Each seed gets a fresh scenario and contributes the one offset found after its first
            // frame.
            Testing::GameScenario s(seed);
            auto* object = s.Create("Duck");
            auto* animator = AddAnimator(*object);
            auto* randomizer = object->AddComponent<AnimatonRandomizer>();
            randomizer->min = c.min;
            randomizer->max = c.max;
            s.Step();
            const float offset = animator->GetFloat("offset");
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
        EXPECT_GE(lowest, c.min);
        // The 1e-6 absorbs float rounding at the upper end, for example at 5.1 in the last case.
        EXPECT_LE(highest, c.max + 0.1f + 1e-6f);
        // min = max still spreads over the extra tenth.
        EXPECT_GT(highest - lowest, 0.05f * (c.max - c.min + 0.1f));
    }
}

TEST(AnimatonRandomizer, WithoutAnAnimatorDrawsNothing) {
    Testing::GameScenario s(7);
    // Both scenarios share a seed, so equal next numbers mean that nothing was drawn in the first
    // one. Create and Step must not draw either, since the reference runs neither.
    Testing::GameScenario reference(7);
    s.Create("Plain")->AddComponent<AnimatonRandomizer>();
    s.Step();
    EXPECT_EQ(s.Ctx().random.NextUInt(), reference.Ctx().random.NextUInt());
}

TEST(WingsRotate, TurnsTenDegreesPerSecondOfGameTimeAboutItsOwnForward) {
    Testing::GameScenario s;
    auto* mill = s.Create("Mill");
    // The turned parent makes the wings' forward differ from the world's z axis. Turning about the
    // world axis would swing the forward vector and fail the distance check.
    mill->GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* wings = s.Create("Wings", &mill->GetTransform());
    wings->AddComponent<LevelEnv::WingsRotate>();
    const Engine::Vector3 forward = wings->GetTransform().Forward();
    s.Step(60); // one second at 1/60 s frames
    const Engine::Vector3 after = wings->GetTransform().Forward();
    EXPECT_NEAR(Engine::Vector3::Distance(after, forward), 0.0f, 1e-4f);
    // 60 frames of 1/60 s at 10 degrees per second make 10 degrees, read as the local z angle,
    // which the parent's turn does not affect.
    EXPECT_NEAR(wings->GetTransform().LocalEulerAngles().z, 10.0f, 0.05f);

    // With the time scale at zero, frames still run but game time stands still, so 30 more of them
    // must leave the angle at 10.
    s.Ctx().time.SetTimeScale(0.0f);
    s.Step(30);
    EXPECT_NEAR(wings->GetTransform().LocalEulerAngles().z, 10.0f, 0.05f);
}

} // namespace
