// Checks the new-skill popup: a level that grants skills adds their uses to the count keys on every
// load (only to a skill not unlocked yet with the extended edition) and presents the last granted
// skill once; ShowNewPopup, as an offer that unlocks a skill calls it, presents that skill and the
// popup inserted at index 1 of the queue opens next; a claim through the ad closes it once, watched
// or not.
#include "PopupFixture.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/shop/NewSkillPopupWindow.h"

#include <gtest/gtest.h>

namespace {

using PopupTest::PopupLevel;
using UI::NewSkillPopupWindow;

Platform::ZorvikSdkSettings Extended(bool on) {
    Platform::ZorvikSdkSettings s = Testing::GameScenario::ImmediateSdk();
    s.remoteConfig.ExtendedEdition = on ? 1 : 0;
    return s;
}

struct SkillLevel : PopupLevel {
    explicit SkillLevel(bool extended = false) : PopupLevel(5, Extended(extended)) {
        loader->SelectedLevel()->meteorSkill = true;
        loader->SelectedLevel()->zapSkill = true;
    }
    NewSkillPopupWindow* Popup() {
        auto* popup = s.Create("NewSkill")->AddComponent<NewSkillPopupWindow>();
        popup->keysAndValues["meteor"] = 2;
        popup->keysAndValues["zap"] = 3;
        popup->skills["meteor"] = "skill_meteor";
        popup->skills["zap"] = "skill_zap";
        popup->popup = s.Create("Picture")->AddComponent<Engine::Image>();
        return popup;
    }
    int Count(const char* skill) { return s.Ctx().store->GetInt(std::string(skill) + "_count", -1); }
};

TEST(NewSkillPopup, GrantsOnEveryLoadAndPresentsTheLastSkillOnce) {
    SkillLevel f;
    NewSkillPopupWindow* first = f.Popup();
    ASSERT_TRUE(first->WillBeShown());
    EXPECT_EQ(first->SkillName(), "zap");
    EXPECT_EQ(first->popup->sprite, "skill_zap");
    EXPECT_EQ(f.s.Ctx().store->GetString("zap_popup", ""), "show");
    EXPECT_EQ(f.Count("meteor"), 2);
    EXPECT_EQ(f.Count("zap"), 3);
    // The level loads again: the uses are granted again, the popup stays away.
    NewSkillPopupWindow* again = f.Popup();
    EXPECT_FALSE(again->WillBeShown());
    EXPECT_EQ(f.Count("meteor"), 4);
    EXPECT_EQ(f.Count("zap"), 6);
}

TEST(NewSkillPopup, TheExtendedEditionGrantsOnlyASkillNotUnlockedYet) {
    SkillLevel f(true);
    f.s.Ctx().store->SetInt("zap_count", 1);
    f.s.Ctx().store->SetString("zap_popup", "show");
    NewSkillPopupWindow* popup = f.Popup();
    EXPECT_FALSE(popup->WillBeShown());
    EXPECT_EQ(f.Count("zap"), 1);
    EXPECT_EQ(f.Count("meteor"), 2);
}

TEST(NewSkillPopup, ALevelWithoutSkillsShowsNothing) {
    PopupLevel f(5);
    auto* popup = f.s.Create("NewSkill")->AddComponent<NewSkillPopupWindow>();
    EXPECT_FALSE(popup->WillBeShown());
    EXPECT_EQ(popup->SkillName(), "");
}

TEST(NewSkillPopup, ShowNewPopupPresentsTheUnlockedSkillAndOpensNextInTheQueue) {
    PopupLevel f(5);
    auto* queue = f.s.Create("Queue")->AddComponent<UI::PregameManager::PregameWindowManager>();
    struct Plain : UI::PregameManager::PregameWindow {};
    auto* current = f.s.Create("Current")->AddComponent<Plain>();
    auto* later = f.s.Create("Later")->AddComponent<Plain>();
    queue->AddWindowHandler(current, -1);
    queue->AddWindowHandler(later, -1);
    auto* popup = f.s.Create("NewSkill")->AddComponent<NewSkillPopupWindow>();
    popup->skills["freeze"] = "skill_freeze";
    popup->skills["hex"] = "skill_hex";
    ASSERT_FALSE(popup->WillBeShown());
    queue->NextWindow();
    ASSERT_TRUE(f.s.UpdateUntil(60, [&] { return queue->CurrentIndex() == 0; }));
    f.s.Step(2);

    // The offer unlocks hex, then asks for its popup.
    f.s.Ctx().store->SetInt("hex_count", 1);
    popup->ShowNewPopup();
    ASSERT_TRUE(popup->WillBeShown());
    EXPECT_EQ(popup->SkillName(), "hex");
    EXPECT_EQ(f.s.Ctx().store->GetString("hex_popup", ""), "show");
    queue->AddWindowHandler(popup, 1);
    current->Hide();
    EXPECT_TRUE(f.s.UpdateUntil(60, [&] { return queue->CurrentIndex() == 1; }));
    f.s.Step(2);
    EXPECT_EQ(queue->WindowAt(1), popup);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());

    // Closed through the ad claim, tapped twice: it closes once and the queue goes on to the next.
    popup->RewardedHide();
    popup->RewardedHide();
    f.s.Step(3);
    EXPECT_TRUE(popup->IsHidden());
    EXPECT_TRUE(f.s.UpdateUntil(60, [&] { return queue->CurrentIndex() == 2; }));
    // Nothing left to present: a second call shows nothing.
    popup->ShowNewPopup();
    EXPECT_FALSE(popup->WillBeShown());
}

} // namespace
