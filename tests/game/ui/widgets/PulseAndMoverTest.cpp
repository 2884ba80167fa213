// Checks two small widgets: the pulse controller pulses only buttons that take taps, drops the others
// for good and stops when none is left; the start-end mover takes its points from the element's own
// space into the canvas's and tweens the element between them and where it stood at the start.
#include "Scenario.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/widgets/ExperimentalScaleController.h"
#include "game/ui/widgets/StartEndAnimator.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(ExperimentalScaleController, PulsesOnlyUsableButtonsAndStopsWithNoneLeft) {
    Testing::Scenario s;
    auto* pulse = s.Create("Pulse")->AddComponent<UI::ExperimentalScaleController>();
    auto* usable = s.Create("Usable")->AddComponent<Engine::Button>();
    auto* off = s.Create("Off")->AddComponent<Engine::Button>();
    off->interactable = false;
    pulse->transforms = {usable, off};
    float biggest = 1.0f;
    // The first pulse comes 3 or 4 s after the first frame, and lasts half a second.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        s.Step();
        biggest = std::max(biggest, usable->GetTransform().LocalScale().x);
        EXPECT_EQ(off->GetTransform().LocalScale().x, 1.0f);
    }
    EXPECT_NEAR(biggest, UI::ExperimentalScaleController::PulseScale, 0.02f);
    EXPECT_EQ(pulse->transforms.size(), 1u) << "the button that takes no taps left the list";
    usable->interactable = false;
    s.Step(6 * 60);
    EXPECT_TRUE(pulse->transforms.empty());
    EXPECT_EQ(usable->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(s.Ctx().tweens.ActiveCount(), 0) << "no further tick";
}

TEST(StartEndAnimator, MovesBetweenItsPointsInTheCanvasSpace) {
    Testing::Scenario s;
    Engine::GameObject* canvasObject = s.Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    Engine::GameObject* element = s.Create("Mute", &canvasObject->GetTransform());
    element->GetTransform().SetLocalPosition({100, 50, 0});
    element->GetTransform().SetLocalScale({2, 2, 2});
    auto* mover = element->AddComponent<UI::StartEndAnimator::StartEndAnimator>();
    mover->parentCanvas = canvas;
    mover->EndPoint = {0, -30, 0}; // in the element's own space: 60 canvas units below it
    mover->setEndPoint = true;
    s.Step();
    const Engine::Vector3 end = mover->m_endPoint;
    EXPECT_NEAR(end.x, 100.0f, 1e-3f);
    EXPECT_NEAR(end.y, -10.0f, 1e-3f);
    EXPECT_NEAR(element->GetTransform().LocalPosition().y, -10.0f, 1e-3f) << "put at the end point";
    mover->MoveToAwake(0.2f);
    s.Step(15);
    EXPECT_NEAR(element->GetTransform().LocalPosition().y, 50.0f, 1e-3f);
    mover->MoveToEnd(0.2f);
    s.Step(15);
    EXPECT_NEAR(element->GetTransform().LocalPosition().y, -10.0f, 1e-3f);
}

} // namespace
