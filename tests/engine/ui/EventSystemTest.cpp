// Checks the pointer events the event system sends from injected input: a click fires once, never
// when not interactable or after a drag; drags begin only past the threshold and run begin, drag, end;
// events bubble to the first handler upward; a button inside a scroll area loses its press to the drag.
#include "engine/ui/EventSystem.h"

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::PointerEventData;
using Engine::Vector2;

// Writes every event it gets into a shared log as "object:Event".
class Recorder final : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler {
public:
    // The recorder keeps a reference, so the caller's vector must still exist whenever an event
    // arrives. Several recorders may share one vector, which then holds the order of events across
    // objects.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData& e) override {
        Add("BeginDrag");
        // Kept for checks made after later steps: a drag start must report the original press, not
        // the point where the threshold was crossed.
        pressAtBegin = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Add("Drag");
        lastDragPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }

    Vector2 pressAtBegin, lastDragPosition;

private:
    void Add(const char* what) { log.push_back(GetGameObject().Name() + ":" + what); }
    std::vector<std::string>& log;
};

// One 200x100 button at the centre of a canvas. Members initialise in declaration order and build
// on those above: the canvas needs the scenario, the image needs the canvas, the button needs the
// image's object. Reordering them would use pointers not yet set.
struct ButtonScene {
    Testing::Scenario s;
    Engine::Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    Engine::Image* image = Testing::MakeImage(s, *canvas, "button", {0, 0}, {200, 100});
    Engine::Button* button = image->GetGameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    Engine::Input& input = s.Ctx().input;

    ButtonScene() {
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST(EventSystem, ATapOnAButtonClicksOnce) {
    ButtonScene b;
    // One call queues both halves of the tap, but they take effect in separate frames, which lets
    // the test see the pressed state in between.
    b.input.InjectTap(Testing::ScreenCentre);
    b.s.Step(); // down
    EXPECT_EQ(b.clicks, 0);
    EXPECT_EQ(b.button->State(), Engine::ButtonState::Pressed);
    b.s.Step(); // up: the click
    EXPECT_EQ(b.clicks, 1);
    b.s.Step(3);
    EXPECT_EQ(b.clicks, 1);
}

// Each case sets up the scene and also queues its input. The lambdas can capture nothing, since
// change is a plain function pointer.
struct NoClickCase {
    const char* name;
    void (*change)(ButtonScene&);
};

class NoClick : public ::testing::TestWithParam<NoClickCase> {};

TEST_P(NoClick, TheButtonStaysQuiet) {
    ButtonScene b;
    GetParam().change(b);
    // Each case queues one press and one release, so four frames handle both and leave time for a
    // late click to show.
    b.s.Step(4);
    EXPECT_EQ(b.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoClick,
    ::testing::Values(NoClickCase{"notInteractable",
                                  [](ButtonScene& b) {
                                      b.button->interactable = false;
                                      b.input.InjectTap(Testing::ScreenCentre);
                                  }},
                      NoClickCase{
                          "groupNotInteractable",
                          [](ButtonScene& b) {
                              // The group sits on the canvas object, above the button, so this
                              // checks that an ancestor's flag reaches the button while the
                              // button's own flag stays true.
                              b.canvas->GetGameObject().AddComponent<Engine::CanvasGroup>()->interactable =
                                  false;
                              b.input.InjectTap(Testing::ScreenCentre);
                          }},
                      NoClickCase{"releasedOutside",
                                  [](ButtonScene& b) {
                                      b.input.InjectPointerDown(Testing::ScreenCentre);
                                      // The centre is (540, 960), so the button covers x 440 to
                                      // 640 and y 910 to 1010, and (10, 10) is well outside. A
                                      // click needs both press and release on the button; this
                                      // case and the next break one half each.
                                      b.input.InjectPointerUp({10, 10});
                                  }},
                      NoClickCase{"pressedOutside",
                                  [](ButtonScene& b) {
                                      b.input.InjectPointerDown({10, 10});
                                      b.input.InjectPointerUp(Testing::ScreenCentre);
                                  }},
                      NoClickCase{"dragBeganOnAParent",
                                  [](ButtonScene& b) {
                                      // Static because the recorder keeps a reference to the log,
                                      // and events arrive in steps that run after this lambda has
                                      // returned.
                                      static std::vector<std::string> log;
                                      // The recorder gives the drag a receiver above the button.
                                      // The case relies on 30 px lying beyond the default
                                      // threshold, which it leaves unchanged.
                                      b.canvas->GetGameObject().AddComponent<Recorder>(log);
                                      b.input.InjectPointerDown(Testing::ScreenCentre);
                                      // Released still on the button, 30 px from the press.
                                      b.input.InjectPointerUp(Testing::ScreenCentre + Vector2{30, 0});
                                  }},
                      NoClickCase{"dragBeganOnTheButtonItself",
                                  [](ButtonScene& b) {
                                      static std::vector<std::string> log;
                                      // Here press and drag belong to the same object, so the
                                      // click must be dropped even though no other object took the
                                      // drag.
                                      b.image->GetGameObject().AddComponent<Recorder>(log);
                                      b.input.InjectPointerDown(Testing::ScreenCentre);
                                      b.input.InjectPointerUp(Testing::ScreenCentre + Vector2{30, 0});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystem, ClickWorksAgainOnceInteractable) {
    ButtonScene b;
    b.button->interactable = false;
    b.input.InjectTap(Testing::ScreenCentre);
    // Both halves of the first tap must be used up while the button is off, or its release could
    // come after the flag changes. The final count of one shows that the ignored tap is not saved
    // for later.
    b.s.Step(2);
    b.button->interactable = true;
    b.input.InjectTap(Testing::ScreenCentre);
    b.s.Step(2);
    EXPECT_EQ(b.clicks, 1);
}

TEST(EventSystem, DragBeginsPastTheThresholdAndRunsBeginDragEnd) {
    Testing::Scenario s;
    std::vector<std::string> log;
    auto* canvas = Testing::MakeCanvas(s, "canvas");
    auto* pad = Testing::MakeImage(s, *canvas, "pad", {0, 0}, {600, 600});
    auto* rec = pad->GetGameObject().AddComponent<Recorder>(log);
    Engine::Input& input = s.Ctx().input;
    s.Ctx().eventSystem.dragThreshold = 10;

    input.InjectPointerDown(Testing::ScreenCentre);
    s.Step();
    input.InjectPointerMove(Testing::ScreenCentre + Vector2{6, 0}); // within the threshold
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pad:Enter", "pad:Down"}));
    // Distance is measured from the press: sqrt(36 + 64) = 10, while the move from the previous
    // position is only 8. Reaching the threshold exactly is enough, and the begin and first drag
    // come in the same frame.
    input.InjectPointerMove(Testing::ScreenCentre + Vector2{6, 8}); // exactly 10 px from the press
    s.Step();
    s.Step(); // no movement: no drag event
    EXPECT_EQ(log, (std::vector<std::string>{"pad:Enter", "pad:Down", "pad:BeginDrag", "pad:Drag"}));
    EXPECT_EQ(rec->pressAtBegin, Testing::ScreenCentre);

    log.clear();
    input.InjectPointerMove(Testing::ScreenCentre + Vector2{100, 8});
    s.Step();
    // The pad reaches 300 px to each side of the centre, so an offset of 100 is still inside and
    // 400 is not.
    input.InjectPointerUp(Testing::ScreenCentre + Vector2{400, 8}); // released outside the pad
    s.Step();
    // The release also moved the pointer, so an exit and a last drag come first; the pad keeps
    // getting the drag with the pointer outside. Up comes before EndDrag, and no Click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"pad:Drag", "pad:Exit", "pad:Drag", "pad:Up", "pad:EndDrag"}));
    EXPECT_EQ(rec->lastDragPosition, (Testing::ScreenCentre + Vector2{400, 8}));
    // The mouse's data outlives the gesture, so the state of a finished drag must be reset or it
    // would carry into the next press.
    const PointerEventData* data = s.Ctx().eventSystem.GetPointerData(Engine::Input::MousePointerId);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->dragging);
    EXPECT_FALSE(data->pointerDrag);
}

TEST(EventSystem, EventsBubbleToTheFirstHandlerUpward) {
    Testing::Scenario s;
    std::vector<std::string> log;
    auto* canvas = Testing::MakeCanvas(s, "canvas");
    auto* grand = Testing::MakeImage(s, *canvas, "grand", {0, 0}, {600, 600});
    grand->GetGameObject().AddComponent<Recorder>(log);
    // A rectangle without a graphic: the ray hits "leaf", and "parent" gets its events only by
    // bubbling.
    auto* parent = Testing::MakeRect(s, *grand, "parent", {0, 0}, {400, 400});
    parent->GetGameObject().AddComponent<Recorder>(log);
    auto* leaf = Testing::MakeImage(s, *parent, "leaf", {0, 0}, {100, 100}); // no handler of its own

    s.Ctx().input.InjectTap(Testing::ScreenCentre);
    s.Step(2);
    // Down, up and click stop at "parent"; enter and exit run along the whole chain.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:Enter", "grand:Enter", "parent:Down", "parent:Up",
                                             "parent:Click"}));

    // A disabled handler is passed over.
    log.clear();
    parent->GetComponent<Recorder>()->SetEnabled(false);
    s.Ctx().input.InjectTap(Testing::ScreenCentre);
    s.Step(2);
    // No Enter is logged, because the pointer has not left since the first tap.
    EXPECT_EQ(log, (std::vector<std::string>{"grand:Down", "grand:Up", "grand:Click"}));
    (void)leaf;
}

TEST(EventSystem, ADragInsideAScrollAreaTakesThePressFromTheButton) {
    Testing::Scenario s;
    auto* canvas = Testing::MakeCanvas(s, "canvas");
    auto* view = Testing::MakeImage(s, *canvas, "view", {0, 0}, {600, 200});
    auto* scroll = view->GetGameObject().AddComponent<Engine::ScrollRect>();
    // 1800 wide in a 600 view, both centred, leaves (1800 - 600) / 2 = 600 px of travel to each
    // side.
    auto* content = Testing::MakeRect(s, *view, "content", {0, 0}, {1800, 200});
    scroll->content = content;
    scroll->vertical = false;
    auto* image = Testing::MakeImage(s, *content, "button", {0, 0}, {150, 150});
    auto* button = image->GetGameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Engine::Input& input = s.Ctx().input;

    input.InjectPointerDown(Testing::ScreenCentre);
    input.InjectPointerMove(Testing::ScreenCentre + Vector2{-200, 40});
    s.Step(2);
    EXPECT_NE(button->State(), Engine::ButtonState::Pressed); // the drag took the press
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(content->anchoredPosition, (Vector2{-200, 0})); // horizontal only

    // Clamped: the content's right edge stops at the view's.
    input.InjectPointerMove(Testing::ScreenCentre + Vector2{-2000, 0});
    input.InjectPointerUp();
    s.Step(2);
    // At -600 the content's right edge is at -600 + 900 = 300, level with the view's.
    EXPECT_EQ(content->anchoredPosition, (Vector2{-600, 0}));
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(clicks, 0);
}

TEST(EventSystem, AHandlerMayDestroyWhatWasTapped) {
    ButtonScene b;
    // Runs besides the scene's counting listener and destroys the button's object while its click
    // is still being delivered, so the event system must cope with a target that vanishes
    // mid-event.
    b.button->onClick.AddListener([&] { b.s.Ctx().Destroy(&b.image->GetGameObject()); });
    b.input.InjectTap(Testing::ScreenCentre);
    b.s.Step(3);
    EXPECT_EQ(b.clicks, 1);
    // The image was the only graphic in the scene, so the ray finds nothing and the second tap
    // cannot add a click.
    EXPECT_FALSE(b.s.Ctx().eventSystem.RaycastTop(Testing::ScreenCentre).IsValid());
    b.input.InjectTap(Testing::ScreenCentre);
    b.s.Step(2);
    EXPECT_EQ(b.clicks, 1);
}

TEST(EventSystem, FingersHaveTheirOwnGestures) {
    Testing::Scenario s;
    auto* canvas = Testing::MakeCanvas(s, "canvas");
    int leftClicks = 0, rightClicks = 0;
    auto* left = Testing::MakeImage(s, *canvas, "left", {-300, 0}, {200, 200})
                     ->GetGameObject()
                     .AddComponent<Engine::Button>();
    auto* right = Testing::MakeImage(s, *canvas, "right", {300, 0}, {200, 200})
                      ->GetGameObject()
                      .AddComponent<Engine::Button>();
    left->onClick.AddListener([&] { ++leftClicks; });
    right->onClick.AddListener([&] { ++rightClicks; });
    Engine::Input& input = s.Ctx().input;
    // The buttons cover x 140 to 340 and 740 to 940. The two presses overlap in time and end in
    // reverse order, so press state shared between fingers would mix them up.
    input.InjectTouchBegin(0, {240, 960});
    input.InjectTouchBegin(1, {840, 960});
    input.InjectTouchEnd(1, {840, 960});
    input.InjectTouchEnd(0, {840, 960}); // slid onto the other button: no click
    s.Step(3);
    EXPECT_EQ(leftClicks, 0);
    // Finger 1 pressed and released on the right button. Finger 0 also released there but pressed
    // on the left, so it adds nothing.
    EXPECT_EQ(rightClicks, 1);
}

} // namespace
