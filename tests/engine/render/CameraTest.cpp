// Checks the camera's projection: a point projected to the screen and cast back as a ray lies on the
// ray, the screen's centre is the forward axis, and the main camera is found by its tag.
#include "engine/render/Camera.h"

#include "Scenario.h"

#include <gtest/gtest.h>

namespace {

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;

TEST(Camera, ScreenPointAndRayAgreeForPerspectiveAndOrthographic) {
    for (bool ortho : {false, true}) {
        Testing::Scenario s;
        auto* go = s.Create("cam");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        go->GetTransform().SetPosition({0, 10, -10});
        go->GetTransform().LookAt({0, 0, 0});
        ASSERT_EQ(Camera::Main(s.Ctx().world), cam);

        Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, 540.0f, 0.5f) << ortho;
        EXPECT_NEAR(centre.y, 960.0f, 0.5f) << ortho;

        for (Vector3 p : {Vector3{3, 0, 2}, Vector3{-4, 1, -1}, Vector3{0.5f, 2, 6}}) {
            Vector3 sp = cam->WorldToScreenPoint(p);
            Engine::Ray ray = cam->ScreenPointToRay({sp.x, sp.y});
            // Distance from p to the ray's line.
            Vector3 d = p - ray.origin;
            Vector3 off = d - ray.direction * Vector3::Dot(d, ray.direction);
            EXPECT_LT(off.Magnitude(), 1e-3f) << ortho;
            EXPECT_GT(Vector3::Dot(d, ray.direction), 0.0f) << ortho;
        }
        // Up on the screen is up in the world from this camera.
        EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, centre.y);
        EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, centre.x);
    }
}

TEST(Camera, MainSkipsUntaggedAndDisabledCameras) {
    Testing::Scenario s;
    s.Create("plain")->AddComponent<Camera>();
    auto* tagged = s.Create("tagged");
    tagged->SetTag("MainCamera");
    auto* cam = tagged->AddComponent<Camera>();
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(s.Ctx().world), nullptr);
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::Main(s.Ctx().world), cam);
}

} // namespace
