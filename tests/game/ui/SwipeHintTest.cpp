// Checks the swipe hint through pointer events on a small canvas: with the second page unlocked and
// the hint never closed, the hint opens instead of the weapon panel (which is placed at once), blocks
// the buttons and dims the screen; a finger dragged left across the bar flips to the next page,
// lights its dot, reports "usedScroll" and closes the hint for good ("tutorialSwipe"). A drag too
// short for the threshold snaps back; a locked pager does not move.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/ui/Image.h"
#include "game/common/GameTypes.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/ads/ZorvikSdk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Reference units are screen pixels here (a 1080 x 1920 screen, scale 1); the bar's centre is at
// screen height 360.
constexpr const char* CanvasTemplate = R"({
  "name": "Canvas", "id": "canvas",
  "components": [
    {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "PregameWindowManager"},
    {"type": "UIController", "fields": {"pageSwiper": "#bar", "bg": "#dim", "PregameWindowManager": "#canvas",
                                         "weaponSelectWindow": "#window"}}],
  "children": [
    {"name": "Window", "id": "window",
     "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -1500]}},
                    {"type": "WeaponSelectWindow", "fields": {"weaponsPanelDomain": "#panel",
                                                              "targetPosition": "#target", "m_pageSwiper": "#bar"}}],
     "children": [{"name": "Panel", "id": "panel", "components": [{"type": "RectTransform"}]}]},
    {"name": "Target", "id": "target",
     "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -700]}}]},
    {"name": "Bar", "id": "bar",
     "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1080, 400], "anchoredPosition": [0, -600]}},
                    {"type": "UIPageSwiper", "fields": {"dots": ["#dot0", "#dot1"], "dotsDomain": "#dots",
                                                        "blockLayer": "#block", "hand": "#hand"}}],
     "children": [
       {"name": "Page0", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1080, 400]}},
                                        {"type": "Image"}]},
       {"name": "Page1", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1080, 400],
                                                                             "anchoredPosition": [1080, 0]}},
                                        {"type": "Image"}]},
       {"name": "Block", "id": "block", "active": false,
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [2160, 400],
                                                            "anchoredPosition": [540, 0]}},
                       {"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}]},
    {"name": "Dots", "id": "dots", "components": [{"type": "RectTransform"}],
     "children": [{"name": "Dot0", "id": "dot0", "components": [{"type": "Image"}]},
                  {"name": "Dot1", "id": "dot1", "active": false, "components": [{"type": "Image"}]}]},
    {"name": "Hand", "id": "hand", "scale": [0, 0, 0], "components": [{"type": "Image"}]},
    {"name": "Dim", "id": "dim", "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0],
                                                                              "raycastTarget": false}}]}]
})";

struct Hint {
    Testing::GameScenario s;
    Testing::ContentFolder folder;
    UI::UIController* hud = nullptr;
    UI::UIPageSwiper* pager = nullptr;

    explicit Hint(bool hintDone = false) {
        Engine::Context& ctx = s.Ctx();
        Base::RegisterGameTypes(ctx.types);
        s.Step();
        auto* progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
        for (int i = 0; i < 5; ++i) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = i == 0 ? "knife" : "w" + std::to_string(i);
            progression->weaponsOriginal.push_back(w);
        }
        ctx.store->SetFloat("weapon_knife", 1.0f);
        ctx.store->SetFloat("weapon_w4", 1.0f); // a weapon after the first three: the second page opens
        ctx.store->SetString("Tutorial", "completed");
        if (hintDone) ctx.store->SetString("tutorialSwipe", "done");
        progression->LoadProgression();
        folder.Write("templates/canvas.json", CanvasTemplate);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        ctx.assets.Instantiate(*ctx.content.LoadTemplate("templates/canvas").value);
        hud = UI::UIController::Instance.Get();
        pager = hud->pageSwiper.Get();
    }

    void Drag(float fromX, float toX) {
        constexpr float y = 360.0f;
        s.Ctx().input.InjectPointerDown({fromX, y});
        s.Step();
        for (int i = 1; i <= 8; ++i) {
            s.Ctx().input.InjectPointerMove({fromX + (toX - fromX) * static_cast<float>(i) / 8.0f, y});
            s.Step();
        }
        s.Ctx().input.InjectPointerUp({toX, y});
        s.Step();
        s.Step(40); // the snap move of 0.5 s
    }
    bool DotOn(int i) const { return pager->dots[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(); }
};

TEST(SwipeHint, TheFirstSwipeFlipsThePageAndClosesTheHintForGood) {
    Hint h;
    h.s.Step(60); // 0.25 s, then the queue's 0.5 s: the hint opens
    ASSERT_TRUE(h.pager->Blocked());
    EXPECT_FALSE(h.pager->Locked());
    EXPECT_GT(h.hud->bg->color.a, 0.5f);
    // The weapon panel is not queued; it is put in place at once.
    UI::WeaponSelectWindow* window = h.hud->weaponSelectWindow.Get();
    EXPECT_NEAR(window->weaponsPanelDomain->GetTransform().Position().y, window->targetPosition->Position().y,
                0.01f);
    EXPECT_GT(h.pager->hand->GetTransform().LocalScale().x, 0.9f);

    const std::size_t lines = h.s.Sdk().AnalyticsLines().size();
    h.Drag(800.0f, 200.0f);
    EXPECT_NEAR(h.pager->GetTransform().LocalPosition().x, -1080.0f, 1.0f);
    EXPECT_TRUE(h.DotOn(1));
    EXPECT_FALSE(h.DotOn(0));
    EXPECT_FALSE(h.pager->Blocked());
    EXPECT_EQ(h.s.Ctx().store->GetString("tutorialSwipe", ""), "done");
    EXPECT_LT(h.hud->bg->color.a, 0.01f);
    bool used = false;
    for (std::size_t i = lines; i < h.s.Sdk().AnalyticsLines().size(); ++i)
        if (h.s.Sdk().AnalyticsLines()[i].find("usedScroll") != std::string::npos) used = true;
    EXPECT_TRUE(used);

    // Back to the first page; past the last page the bar stays where it is.
    h.Drag(200.0f, 800.0f);
    EXPECT_NEAR(h.pager->GetTransform().LocalPosition().x, 0.0f, 1.0f);
    h.Drag(200.0f, 800.0f);
    EXPECT_NEAR(h.pager->GetTransform().LocalPosition().x, 0.0f, 1.0f);
    EXPECT_TRUE(h.DotOn(0));
}

TEST(SwipeHint, AShortDragSnapsBackAndALockedPagerDoesNotMove) {
    Hint h(/*hintDone=*/true);
    h.s.Step(120);
    ASSERT_FALSE(h.pager->Blocked());
    h.Drag(600.0f, 500.0f); // a tenth of a page, below the 0.2 threshold
    EXPECT_NEAR(h.pager->GetTransform().LocalPosition().x, 0.0f, 1.0f);
    h.pager->SetLocked(true);
    h.Drag(800.0f, 200.0f);
    EXPECT_NEAR(h.pager->GetTransform().LocalPosition().x, 0.0f, 1.0f);
}

} // namespace
