// Checks which graphic a screen point hits: the top-most by canvas sorting order, then by sibling
// order, skipping graphics that are not raycast targets, disabled, inactive, under a canvas group
// that blocks no raycasts or a disabled nested canvas, or on a canvas without a raycaster.
#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Image;

// Three images stacked at the screen centre: "back" and "front" on canvas "low" (front is the later
// sibling), "top" on canvas "high" with the higher sorting order; "top" sits inside a panel.
struct Stack {
    Testing::Scenario s;
    Engine::Canvas* low = Testing::MakeCanvas(s, "low", 0);
    Engine::Canvas* high = Testing::MakeCanvas(s, "high", 5);
    Image* back = Testing::MakeImage(s, *low, "back", {0, 0}, {1080, 1920});
    Image* front = Testing::MakeImage(s, *low, "front", {0, 0}, {300, 300});
    Engine::RectTransform* panel = Testing::MakeRect(s, *high, "panel", {0, 0}, {200, 200});
    Image* top = Testing::MakeImage(s, *panel, "top", {0, 0}, {100, 100});

    std::string HitAt(Engine::Vector2 p) {
        const Engine::RaycastResult r = s.Ctx().eventSystem.RaycastTop(p);
        return r.IsValid() ? r.gameObject->Name() : "none";
    }
};

struct PickCase {
    const char* name;
    std::function<void(Stack&)> change;
    const char* expected; // at the screen centre
};

class RaycastPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(RaycastPick, TopMostEligibleGraphicWins) {
    Stack st;
    GetParam().change(st);
    EXPECT_EQ(st.HitAt(Testing::ScreenCentre), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastPick,
    ::testing::Values(
        PickCase{"higherSortingOrderFirst", [](Stack&) {}, "top"},
        PickCase{"sortingOrderDecidesNotCreation", [](Stack& st) { st.low->sortingOrder = 9; }, "front"},
        PickCase{"notARaycastTarget", [](Stack& st) { st.top->raycastTarget = false; }, "front"},
        PickCase{"disabledGraphic", [](Stack& st) { st.top->SetEnabled(false); }, "front"},
        PickCase{"inactiveParent", [](Stack& st) { st.panel->GetGameObject().SetActive(false); }, "front"},
        PickCase{"groupBlocksNoRaycasts",
                 [](Stack& st) {
                     st.panel->GetGameObject().AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
                 },
                 "front"},
        PickCase{"laterSiblingOnTop",
                 [](Stack& st) {
                     st.high->GetGameObject().SetActive(false);
                     st.front->GetTransform().SetAsFirstSibling(); // now drawn before "back"
                 },
                 "back"},
        PickCase{"canvasWithoutRaycaster",
                 [](Stack& st) { st.high->GetComponent<Engine::GraphicRaycaster>()->SetEnabled(false); },
                 "front"},
        PickCase{
            "disabledNestedCanvas",
            [](Stack& st) { st.panel->GetGameObject().AddComponent<Engine::Canvas>()->SetEnabled(false); },
            "front"},
        PickCase{"nestedCanvasOverridesSorting",
                 [](Stack& st) {
                     auto* nested = st.front->GetGameObject().AddComponent<Engine::Canvas>();
                     nested->overrideSorting = true;
                     nested->sortingOrder = 10;
                 },
                 "front"},
        PickCase{"destroyedGraphicIsGoneAtOnce",
                 [](Stack& st) { st.s.Ctx().Destroy(&st.panel->GetGameObject()); }, "front"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicRaycaster, ResultsAreSortedTopMostFirstAndMissesReturnNothing) {
    Stack st;
    std::vector<Engine::RaycastResult> hits;
    st.s.Ctx().eventSystem.RaycastAll(Testing::ScreenCentre, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "top");
    EXPECT_EQ(hits[1].gameObject->Name(), "front");
    EXPECT_EQ(hits[2].gameObject->Name(), "back");
    // Outside "front" and "top" only the full-screen back image.
    EXPECT_EQ(st.HitAt({10, 10}), "back");
    st.back->GetGameObject().SetActive(false);
    EXPECT_EQ(st.HitAt({10, 10}), "none");
}

} // namespace
