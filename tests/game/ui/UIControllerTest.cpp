// Checks the HUD controller on a canvas built in code: the weapon bar filled three buttons a page in
// the progression's order, a rebuild that leaves one set of buttons, the progress text clamped to the
// level's crowd, the locked-weapon lookup, which of the swipe hint and the weapon panel is queued,
// the dimming fades, and HideAllUI.
#include "game/ui/UIController.h"

#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using UI::UIController;
using UI::WeaponButton;

// A weapon button as small as the bar needs: the button on a child of the copied object.
constexpr const char* ButtonTemplate = R"({
  "name": "WeaponButton",
  "components": [{"type": "RectTransform"}],
  "children": [{"name": "Card", "components": [
    {"type": "WeaponUpgradeController"},
    {"type": "WeaponButton", "fields": {"weaponUpgradeController": "WeaponButton/Card"}}]}]
})";

// Each test builds its own scenario through this fixture. The raw pointers refer to objects
// created through `s`, which is declared first and therefore destroyed last. `pages` repeats the
// order of `hud->scrollPages`, so a test can compare a button's parent with the page at the same
// index.
struct Hud {
    Testing::GameScenario s;
    Testing::ContentFolder folder;
    Weapons::WeaponsProgression* progression = nullptr;
    Engine::GameObject* canvas = nullptr;
    UIController* hud = nullptr;
    std::vector<Engine::Transform*> pages;

    // A progression of the named weapons (the first unlocked, the others as `unlocked` says) and a
    // canvas with `pageCount` pages; the controller wakes at once unless `wake` is false.
    explicit Hud(std::vector<std::string> names, int pageCount = 4, bool wake = true) {
        Engine::Context& ctx = s.Ctx();
        // The button template names its components by type string, so the game types are
        // registered before the template is loaded, and the folder is written and opened before
        // that.
        Base::RegisterGameTypes(ctx.types);
        folder.Write("templates/button.json", ButtonTemplate);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
        for (const std::string& name : names) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = name;
            w->starsCount = 3;
            w->weaponIcons.assign(7, "icons/weapons/" + name);
            w->lockedIcon = "icons/weapons/" + name + "_locked";
            progression->weaponsOriginal.push_back(w);
        }
        // The guard matters because `front()` on an empty vector is undefined. The key is stored
        // before LoadProgression, so the first weapon is already unlocked when the progression is
        // loaded.
        if (!names.empty()) Unlock(names.front());
        progression->LoadProgression();
        canvas = s.Create("Canvas");
        // The canvas is kept inactive while the controller is added, so it does not wake before
        // its template and pages are assigned. Activating it on the last line of the constructor
        // is what lets it build the bar, and a test that passes `wake` as false can still store
        // keys or add components before that moment.
        canvas->SetActive(false);
        hud = canvas->AddComponent<UIController>();
        hud->WeaponButtonTemplate = ctx.content.LoadTemplate("templates/button").value;
        for (int i = 0; i < pageCount; ++i) {
            Engine::GameObject* page = s.Create("Page" + std::to_string(i), &canvas->GetTransform());
            pages.push_back(&page->GetTransform());
            hud->scrollPages.emplace_back(&page->GetTransform());
        }
        if (wake) canvas->SetActive(true);
    }

    // This only writes the stored key and tells nobody. A test therefore calls it before the
    // canvas wakes or before the progression call that has to see the new state.
    void Unlock(const std::string& name) { s.Ctx().store->SetFloat("weapon_" + name, 1.0f); }

    // Gives one count per page, with 0 for an empty page. Destroyed buttons may still hang on
    // their page until the frame ends, so they are skipped and only the current set is counted.
    std::vector<int> ButtonsPerPage() const {
        std::vector<int> counts;
        for (Engine::Transform* page : pages) {
            int n = 0;
            for (Engine::Transform* child : page->Children())
                if (!child->GetGameObject().IsDestroyed()) ++n;
            counts.push_back(n);
        }
        return counts;
    }
};

// Index 0 is "knife" and index i is "w" followed by i, so "w4" is also the weapon at index 4 and
// tests can use name and index interchangeably. Any `n` below 2 still gives the knife alone.
std::vector<std::string> Weapons(int n) {
    std::vector<std::string> names{"knife"};
    for (int i = 1; i < n; ++i)
        names.push_back("w" + std::to_string(i));
    return names;
}

TEST(WeaponBar, SevenWeaponsFillPagesOfThreeThreeAndOne) {
    Hud h(Weapons(7));
    EXPECT_EQ(h.ButtonsPerPage(), (std::vector<int>{3, 3, 1, 0}));
    for (Engine::Transform* page : h.pages)
        for (int i = 0; i < page->ChildCount(); ++i)
            EXPECT_EQ(page->GetChild(i)->GetSiblingIndex(), i);
    // The buttons follow the progression's order, page by page.
    ASSERT_EQ(h.hud->GetWeaponButtons().size(), 7u);
    // Integer division maps a button to its page: indexes 0 to 2 give page 0, index 5 gives 5 / 3
    // = 1, and index 6 gives page 2. The size was asserted just before, so indexing up to 6 is
    // valid.
    for (std::size_t i = 0; i < 7; ++i) {
        WeaponButton* b = h.hud->GetWeaponButtons()[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetPrefix(), h.progression->weapons[i]->prefix);
        EXPECT_TRUE(b->GetTransform().IsChildOf(*h.pages[i / 3]));
    }
    EXPECT_EQ(h.hud->GetWeaponButtonByPrefix("w4"), h.hud->GetWeaponButtons()[4].Get());
    EXPECT_EQ(h.hud->GetWeaponButtonByPrefix("nothing"), nullptr);
    EXPECT_EQ(h.hud->GetWeaponUpgradeController("w2"),
              h.hud->GetWeaponButtons()[2]->weaponUpgradeController.Get());
}

TEST(WeaponBar, RebuildingLeavesOneSetOfButtons) {
    Hud h(Weapons(7));
    // Two rebuilds run within one frame, so the second starts while the buttons replaced by the
    // first are still waiting to go. A rebuild that only appended would end with 21 entries
    // instead of 7.
    h.hud->RebuildWeaponButtons();
    h.hud->RebuildWeaponButtons();
    h.s.Step(); // the old buttons go at the end of the frame
    EXPECT_EQ(h.ButtonsPerPage(), (std::vector<int>{3, 3, 1, 0}));
    EXPECT_EQ(h.hud->GetWeaponButtons().size(), 7u);
    for (const auto& b : h.hud->GetWeaponButtons())
        EXPECT_TRUE(b.IsAlive());
}

TEST(WeaponBar, AWeaponWithoutAPageIsLeftOutWithAnError) {
    // The fourth weapon has index 3 and would need page 3 / 3 = 1, but only page 0 exists. The
    // button list must also stop at three, with no null entry standing for the weapon that was
    // left out.
    Hud h(Weapons(4), /*pageCount=*/1);
    EXPECT_EQ(h.ButtonsPerPage(), (std::vector<int>{3}));
    EXPECT_EQ(h.hud->GetWeaponButtons().size(), 3u);
}

TEST(WeaponBar, InsertingAWeaponRebuildsTheBarInTheNewOrder) {
    Hud h(Weapons(5));
    h.Unlock("w3");
    // The test never asks for a rebuild; the insertion itself has to cause it. Only the knife was
    // unlocked before, so "w3" moves from index 3 to index 1, directly behind it. Five buttons
    // then split as 3 and 2.
    h.progression->InsertWeaponToLastUnlocked(h.progression->weapons[3]);
    h.s.Step();
    ASSERT_EQ(h.hud->GetWeaponButtons().size(), 5u);
    EXPECT_EQ(h.hud->GetWeaponButtons()[1]->GetPrefix(), "w3");
    EXPECT_EQ(h.ButtonsPerPage(), (std::vector<int>{3, 2, 0, 0}));
}

TEST(WeaponBar, GetLockedWeaponIsTheLastLockedNotAfterLockedButton) {
    // knife unlocked; A, B, C locked; D locked but after-locked (skipped).
    Hud h({"knife", "A", "B", "C", "D"}, 4, false);
    // The key is stored while the canvas is still inactive, so it is there when the buttons are
    // set up. D is last in order and would be the answer if after-locked weapons counted.
    h.s.Ctx().store->SetInt("weapon_D_afterlocked", 1);
    h.canvas->SetActive(true);
    WeaponButton* locked = h.hud->GetLockedWeapon();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->GetPrefix(), "C");

    Hud all({"knife", "A"}, 4, false);
    all.Unlock("A");
    all.canvas->SetActive(true);
    EXPECT_EQ(all.hud->GetLockedWeapon(), nullptr);
}

// `counter` is the number still alive, so the text shows `startCount - counter` over `startCount`.
// With 10 and 4 that is 6/10. With 10 and 12 the difference is -2 and is clamped to 0, and with 10
// and -3 it is 13 and is clamped to 10.
struct ProgressCase {
    int startCount;
    int counter;
    const char* text;
};

class ProgressText : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressText, ShowsTheKilledCountClampedToTheCrowd) {
    const ProgressCase& c = GetParam();
    Hud h(Weapons(1));
    auto* roster = h.s.Create("Roster")->AddComponent<CharactersLogic::CharactersBase>();
    auto* text = h.s.Create("BarText", &h.canvas->GetTransform())->AddComponent<Engine::Text>();
    h.hud->barText = text;
    h.s.Step(); // the roster's and the HUD's first frame
    // The counts are set after the first frame and read by the next one, so start-up work in that
    // first frame cannot replace the values under test.
    h.hud->startCount = c.startCount;
    roster->counter = c.counter;
    h.s.Step();
    EXPECT_EQ(text->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(HudRefresh, ProgressText,
                         ::testing::Values(ProgressCase{10, 10, "0/10"}, ProgressCase{10, 4, "6/10"},
                                           ProgressCase{10, 12, "0/10"}, ProgressCase{10, -3, "10/10"},
                                           ProgressCase{0, 0, "0/0"}));

TEST(HudRefresh, TheBarFillsTowardTheKilledShare) {
    Hud h(Weapons(1));
    auto* roster = h.s.Create("Roster")->AddComponent<CharactersLogic::CharactersBase>();
    auto* fill = h.s.Create("Fill", &h.canvas->GetTransform())->AddComponent<Engine::Image>();
    // Starting from empty makes the fill travel the whole way to (4 - 1) / 4 = 0.75. It moves over
    // several frames, so the check comes after 120 of them and allows a small remainder.
    fill->fillAmount = 0.0f;
    h.hud->barFill = fill;
    h.s.Step();
    h.hud->startCount = 4;
    roster->counter = 1;
    h.s.Step(120);
    EXPECT_NEAR(fill->fillAmount, 0.75f, 0.01f);
}

// Which of the swipe hint and the weapon panel opens: the hint while the second page is unlocked
// and the hint was never closed, with the panel placed at once when the hint shows.
struct PanelCase {
    const char* what;
    bool secondPage;
    bool hintDone;
    bool hintQueued;
};

class SwipeHintOrPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SwipeHintOrPanel, QueuesOneOfThem) {
    const PanelCase& c = GetParam();
    Hud h(Weapons(5), 4, false);
    // With three buttons a page, "w4" at index 4 sits on page 4 / 3 = 1, the second one. Unlocking
    // it is what makes that page count as unlocked.
    if (c.secondPage) h.Unlock("w4");
    if (c.hintDone) h.s.Ctx().store->SetString("tutorialSwipe", "done");
    // The queue, the pager and the panel are created and linked while the canvas is inactive, so
    // the controller finds them when it wakes and can choose which window to queue.
    auto* queue = h.canvas->AddComponent<UI::PregameManager::PregameWindowManager>();
    auto* swiper = h.s.Create("Pager", &h.canvas->GetTransform())->AddComponent<UI::UIPageSwiper>();
    auto* panel = h.s.Create("Panel", &h.canvas->GetTransform())->AddComponent<UI::WeaponSelectWindow>();
    h.hud->pregameWindowManager = queue;
    h.hud->pageSwiper = swiper;
    h.hud->weaponSelectWindow = panel;
    h.canvas->SetActive(true);
    h.s.Step();
    ASSERT_EQ(queue->WindowsCount(), 1) << c.what;
    // The two window types are unrelated to each other, so both branches are cast to their common
    // base; the conditional expression would not compile otherwise. The count is asserted first
    // because index 0 is read here.
    EXPECT_EQ(queue->WindowAt(0), c.hintQueued ? static_cast<UI::PregameManager::PregameWindow*>(swiper)
                                               : static_cast<UI::PregameManager::PregameWindow*>(panel))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(LevelOpening, SwipeHintOrPanel,
                         ::testing::Values(PanelCase{"one page", false, false, false},
                                           PanelCase{"second page, hint never closed", true, false, true},
                                           PanelCase{"second page, hint closed before", true, true, false}));

TEST(HudServices, FadesStartFromTheirFixedValueAndOnlyALockCatchesTouches) {
    Hud h(Weapons(1));
    auto* bg = h.s.Create("BG", &h.canvas->GetTransform())->AddComponent<Engine::Image>();
    // The starting alpha of 0.5 differs from 0, so a fade that began at the current value would be
    // noticed. The unequal colour channels serve the later check that red is untouched.
    bg->color = Engine::Color{0.1f, 0.2f, 0.3f, 0.5f};
    h.hud->bg = bg;
    h.hud->FadeInBG(false);
    EXPECT_FALSE(bg->raycastTarget);
    EXPECT_FLOAT_EQ(bg->color.a, 0.0f); // from 0, not from the current 0.5
    h.s.Step(30);
    EXPECT_NEAR(bg->color.a, UIController::DimAlpha, 1e-4);
    EXPECT_FLOAT_EQ(bg->color.r, 0.1f); // only alpha moves
    h.hud->FadeInBG(true);
    EXPECT_TRUE(bg->raycastTarget);
    // Touch catching must stop at the call itself, while the image is still dark; the alpha only
    // has to reach 0 within the 30 frames that follow.
    h.hud->FadeOutBG();
    EXPECT_FALSE(bg->raycastTarget);
    h.s.Step(30);
    EXPECT_NEAR(bg->color.a, 0.0f, 1e-4);
}

TEST(HudServices, HideAllUIShrinksTheVisibleChildrenAndReturnsTheirScales) {
    Hud h(Weapons(1), 2);
    // A scale of 2 instead of the usual 1 shows that the returned map holds the child's own scale.
    // The second page is already at zero, counts as hidden and must stay out of the map, so a
    // caller that restores from it would not make that page appear.
    h.pages[0]->SetLocalScale({2, 2, 2});
    h.pages[1]->SetLocalScale(Engine::Vector3::Zero());
    auto hidden = h.hud->HideAllUI();
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden.at(h.pages[0]), (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(h.pages[0]->LocalScale(), Engine::Vector3::Zero());
}

} // namespace
