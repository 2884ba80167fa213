// Checks that injected input reaches Update in the next frame as a device's would: a tap is down in
// one frame and up in the next, a move right after a press waits a frame, touches go through their
// phases, keys go down, held and up; and that IsPointerOverUI tells interface taps from world taps.
#include "engine/input/Input.h"

#include "Scenario.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

// Records, in each Update, what the game's code would read from the primary pointer.
class PointerProbe final : public Engine::Component {
public:
    struct Frame {
        bool down, held, up;
        Vector2 position;
        bool overUi;
    };
    std::vector<Frame> frames;
    void Update() override {
        const Input& in = Ctx().input;
        frames.push_back({in.GetPointerDown(), in.GetPointer(), in.GetPointerUp(), in.PointerPosition(),
                          in.IsPointerOverUI()});
    }
};

std::string Flags(const PointerProbe::Frame& f) {
    return std::string(f.down ? "D" : "-") + (f.held ? "H" : "-") + (f.up ? "U" : "-");
}

std::vector<std::string> History(const PointerProbe& p) {
    std::vector<std::string> out;
    for (const auto& f : p.frames)
        out.push_back(Flags(f));
    return out;
}

TEST(Input, InjectedPressIsSeenByTheNextFramesUpdate) {
    Testing::Scenario s;
    auto* probe = s.Create("probe")->AddComponent<PointerProbe>();
    s.Step(); // the probe starts; no input yet
    Input& in = s.Ctx().input;

    in.InjectPointerDown({100, 200});
    EXPECT_FALSE(in.GetPointerDown()); // queued, not applied
    s.Step();
    s.Step();
    in.InjectPointerUp({120, 200});
    s.Step();
    s.Step();
    EXPECT_EQ(History(*probe), (std::vector<std::string>{"---", "DH-", "-H-", "--U", "---"}));
    EXPECT_EQ(probe->frames[1].position, (Vector2{100, 200}));
    EXPECT_EQ(probe->frames[3].position, (Vector2{120, 200}));
}

TEST(Input, ATapInjectedAtOnceSpansTwoFramesAndAMoveWaitsForThePress) {
    Testing::Scenario s;
    auto* probe = s.Create("probe")->AddComponent<PointerProbe>();
    Input& in = s.Ctx().input;
    in.InjectTap({10, 10});
    in.InjectPointerDown({50, 50});
    in.InjectPointerMove({60, 60});
    in.InjectPointerMove({70, 65});
    s.Step(4);
    EXPECT_EQ(History(*probe), (std::vector<std::string>{"DH-", "--U", "DH-", "-H-"}));
    EXPECT_EQ(probe->frames[2].position, (Vector2{50, 50})); // pressed where it landed
    EXPECT_EQ(probe->frames[3].position, (Vector2{70, 65})); // moves merged in one frame
    EXPECT_EQ(in.PointerDelta(), (Vector2{20, 15}));
}

TEST(Input, TouchesRunThroughTheirPhasesAndTheFirstIsThePrimaryPointer) {
    Testing::Scenario s;
    Input& in = s.Ctx().input;
    in.InjectTouchBegin(3, {100, 100});
    in.InjectTouchBegin(7, {500, 500});
    s.Step();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.PrimaryPointerId(), 3);
    EXPECT_TRUE(in.GetPointerDown());

    in.InjectTouchMove(3, {110, 90});
    s.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{10, -10}));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);

    in.InjectTouchEnd(3, {110, 90});
    s.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetPointerUp());
    s.Step();
    ASSERT_EQ(in.TouchCount(), 1); // gone the frame after; the other finger is primary now
    EXPECT_EQ(in.PrimaryPointerId(), 7);
    EXPECT_TRUE(in.GetPointer());
    EXPECT_FALSE(in.GetPointerDown());

    in.InjectTouchMove(42, {0, 0}); // unknown finger: ignored
    in.InjectTouchCancel(7);
    s.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    s.Step();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.GetPointer());
}

TEST(Input, KeysGoDownHeldAndUp) {
    Testing::Scenario s;
    Input& in = s.Ctx().input;
    in.InjectKeyDown(KeyCode::Escape);
    in.InjectKeyUp(KeyCode::Escape);
    in.InjectKeyDown(KeyCode::None); // not a key: ignored
    s.Step();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    s.Step();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    s.Step();
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.HasPendingEvents());
}

TEST(Input, PointerOverUiTellsInterfaceTapsFromWorldTaps) {
    Testing::Scenario s;
    auto* probe = s.Create("probe")->AddComponent<PointerProbe>();
    auto* canvasObject = s.Create("canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    auto* button = s.Create("button", &canvasObject->GetTransform());
    button->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 200};
    button->AddComponent<Engine::Image>();
    Input& in = s.Ctx().input;

    EXPECT_FALSE(in.IsPointerOverUI()); // no pointer yet
    in.InjectTap({540, 960});           // on the button
    s.Step(2);
    in.InjectTap({100, 100}); // on the world
    s.Step(2);
    canvasObject->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
    in.InjectTap({540, 960}); // the button lets taps through now
    s.Step(2);
    ASSERT_EQ(probe->frames.size(), 6u);
    EXPECT_TRUE(probe->frames[0].down && probe->frames[0].overUi);
    EXPECT_TRUE(probe->frames[2].down && !probe->frames[2].overUi);
    EXPECT_TRUE(probe->frames[4].down && !probe->frames[4].overUi);

    in.InjectTouchBegin(0, {540, 960});
    s.Step();
    EXPECT_FALSE(in.IsPointerOverUI()); // the primary pointer is the finger now
}

} // namespace
