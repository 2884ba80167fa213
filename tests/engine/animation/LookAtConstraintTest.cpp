// Checks the look-at constraint: it turns its object toward the weighted sources after the frame's
// movement, blends with its weight, and ignores freed sources and an inactive constraint.
#include "engine/animation/LookAtConstraint.h"

#include "Scenario.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// The chest stays at the origin facing +z and the camera stands on the +x axis, so a full turn
// toward it is 90 degrees and Forward's x goes from 0 to 1.
struct Rig {
    Testing::Scenario s;
    GameObject* chest = s.Create("chest");
    GameObject* camera = s.Create("camera");
    LookAtConstraint* look = chest->AddComponent<LookAtConstraint>();
    Rig() {
        camera->GetTransform().SetPosition({10, 0, 0});
        look->AddSource({&camera->GetTransform(), 1.0f});
    }
    Vector3 Forward() const { return chest->GetTransform().Forward(); }
};

TEST(LookAtConstraint, FacesTheSourceOnceActive) {
    Rig r;
    r.s.Step();
    EXPECT_NEAR(r.Forward().z, 1.0f, 1e-4f) << "inactive until constraintActive is set";
    r.look->constraintActive = true;
    r.s.Step();
    EXPECT_NEAR(r.Forward().x, 1.0f, 1e-4f);

    // Straight behind the rest direction, so z changes sign.
    r.camera->GetTransform().SetPosition({0, 0, -10});
    r.s.Step();
    EXPECT_NEAR(r.Forward().z, -1.0f, 1e-4f) << "follows a moving source";
}

TEST(LookAtConstraint, WeightsBlendAndFreedSourcesAreSkipped) {
    Rig r;
    r.look->constraintActive = true;
    r.look->weight = 0.5f;
    r.s.Step();
    // Half of the 90 degree turn toward the camera.
    EXPECT_NEAR(Vector3::Angle(r.Forward(), Vector3::Forward()), 45.0f, 0.1f)
        << "halfway from rest to the aim";

    r.look->weight = 1.0f;
    auto* other = r.s.Create("other");
    other->GetTransform().SetPosition({0, 0, 10});
    r.look->AddSource({&other->GetTransform(), 1.0f});
    r.s.Step();
    // Equal weights on (10, 0, 0) and (0, 0, 10) average to (5, 0, 5), which lies in the direction
    // (1, 0, 1).
    EXPECT_NEAR(Vector3::Angle(r.Forward(), Vector3{1, 0, 1}), 0.0f, 0.1f) << "aims at the weighted average";

    // The constraint still lists the camera after this; a freed source must drop out of the
    // average.
    r.s.Ctx().Destroy(r.camera);
    r.s.Step(2);
    EXPECT_NEAR(r.Forward().z, 1.0f, 1e-4f) << "only the remaining source counts";
    r.s.Ctx().Destroy(other);
    r.s.Step(2);
    // The last aim stays, rather than a turn toward some default point.
    EXPECT_NEAR(r.Forward().z, 1.0f, 1e-4f) << "no sources: left as it is";
}

} // namespace
