// Checks the layout groups' arithmetic (spacing, padding, alignment, controlled and expanded sizes,
// grid cells), the content size fitter, and that layout runs in the frame's pass or on demand.
#include "UiScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

// A 500x300 panel at the canvas centre with children of the given sizes; reads back each child's
// rectangle in the panel's space (y up, panel pivot at its centre).
struct Panel {
    Testing::Scenario s;
    Engine::Canvas* canvas = Testing::MakeCanvas(s, "canvas");
    RectTransform* panel = Testing::MakeRect(s, *canvas, "panel", {0, 0}, {500, 300});
    std::vector<RectTransform*> children;

    void AddChildren(const std::vector<Vector2>& sizes) {
        for (Vector2 size : sizes)
            children.push_back(Testing::MakeRect(s, *panel, "c" + std::to_string(children.size()), {}, size));
    }
    Rect ChildRect(std::size_t i) {
        children[i]->SyncChain();
        const Engine::Vector3 p = children[i]->GetTransform().LocalPosition();
        const Rect r = children[i]->GetRect();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
};

TEST(LayoutGroup, HorizontalRowWithPaddingSpacingAndAlignment) {
    Panel p;
    auto* row = p.panel->GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->padding = {10, 20, 30, 40}; // left, right, top, bottom
    row->spacing = 5;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    p.AddChildren({{100, 50}, {60, 80}});
    p.s.Step();
    // Row of 165 centred in the 470 inner width from x = −240: starts at −240 + 152.5.
    // Across, each child is centred in the inner height (y from 120 down to −110): centre y = 5.
    EXPECT_EQ(p.ChildRect(0), (Rect{-87.5f, -20, 100, 50}));
    EXPECT_EQ(p.ChildRect(1), (Rect{17.5f, -35, 60, 80}));
}

TEST(LayoutGroup, VerticalColumnControlsAndExpandsChildSizes) {
    Panel p;
    auto* column = p.panel->GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->spacing = 10;
    p.AddChildren({{1, 1}, {1, 1}, {1, 1}});
    auto* fixed = p.children[0]->GetGameObject().AddComponent<Engine::LayoutElement>();
    fixed->preferredHeight = 40;
    auto* grow = p.children[1]->GetGameObject().AddComponent<Engine::LayoutElement>();
    grow->flexibleHeight = 1;
    p.s.Step();
    // Heights: 40 preferred, then the surplus 300 − 40 − 20 = 240 to the only flexible child, 0 last.
    EXPECT_EQ(p.ChildRect(0), (Rect{-250, 110, 500, 40}));
    EXPECT_EQ(p.ChildRect(1), (Rect{-250, -140, 500, 240}));
    EXPECT_EQ(p.ChildRect(2).height, 0);
}

TEST(LayoutGroup, GridFillsRowsAndIgnoresMarkedOrInactiveChildren) {
    Panel p;
    auto* grid = p.panel->GetGameObject().AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {20, 10};
    p.AddChildren({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    p.children[1]->GetGameObject().SetActive(false);
    p.children[2]->GetGameObject().AddComponent<Engine::LayoutElement>()->ignoreLayout = true;
    p.s.Step();
    // Four laid-out children; four 100 cells with 20 gaps fit 500 wide: one row of four.
    EXPECT_EQ(p.ChildRect(0), (Rect{-250, 50, 100, 100}));
    EXPECT_EQ(p.ChildRect(3), (Rect{-130, 50, 100, 100}));
    EXPECT_EQ(p.ChildRect(5), (Rect{110, 50, 100, 100}));

    grid->constraint = Engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    p.s.Step();
    EXPECT_EQ(p.ChildRect(5), (Rect{-250, -60, 100, 100})); // second row
}

TEST(LayoutGroup, ContentSizeFitterWrapsTheRow) {
    Panel p;
    auto* row = p.panel->GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->padding = {10, 10, 0, 0};
    row->spacing = 4;
    auto* fitter = p.panel->GetGameObject().AddComponent<Engine::ContentSizeFitter>();
    fitter->horizontalFit = Engine::FitMode::PreferredSize;
    p.AddChildren({{100, 50}, {100, 50}, {100, 50}});
    p.s.Step();
    EXPECT_FLOAT_EQ(p.panel->GetRect().width, 328);
    EXPECT_FLOAT_EQ(p.panel->GetRect().height, 300);
}

TEST(LayoutGroup, ChangesApplyInTheNextPassOrWhenForced) {
    Panel p;
    p.panel->GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    p.AddChildren({{100, 50}});
    p.s.Step();
    const float before = p.ChildRect(0).x;
    p.AddChildren({{100, 50}});
    p.children[1]->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p.ChildRect(0).x, before); // not laid out yet
    p.s.Ctx().eventSystem.UpdateLayout();
    EXPECT_EQ(p.ChildRect(0).x, before + 100);
    EXPECT_EQ(p.ChildRect(1).x, before);
}

} // namespace
