// Checks the skills bar on a fixture level: the keys built from the skill name and what their
// presence means, firing by a ground tap (one use, the "usedSkills" event, the cooldown that makes a
// second tap free), a special level's snapshot and endless uses, the bar shown from the fifth level,
// taps over the interface, and the refusals of locked buttons and finished levels.

#include "SkillFixture.h"
#include "game/debug/CheatPanelSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace SkillTest {
namespace {

// Unwraps a logged event line to its own fields, so a test can read d["level"] directly. A line
// without a "data" member comes back whole, and text that is not JSON makes parse throw, which
// fails the test.
nlohmann::json Data(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);
    // The stand-in SDK embeds the event's data as JSON.
    return j.contains("data") ? j["data"] : j;
}

// Only the level key has the "skill_" prefix. Other tests here write and read these keys as
// literals, so a changed format breaks them too.
TEST(SkillKeys, EveryKeyIsBuiltFromTheSkillName) {
    struct Case {
        const char* skill;
        const char* count;
        const char* special;
        const char* level;
    };
    for (const Case c : {Case{"freeze", "freeze_count", "freeze_special", "skill_freeze_level"},
                         Case{"zap", "zap_count", "zap_special", "skill_zap_level"}}) {
        EXPECT_EQ(SkillButton::CountKey(c.skill), c.count);
        EXPECT_EQ(SkillButton::SpecialKey(c.skill), c.special);
        EXPECT_EQ(SkillButton::LevelKey(c.skill), c.level);
    }
}

// A count of -1 makes AddButton store no count key, and the missing key is what locks the skill. A
// stored count, even 0, means it is unlocked.
TEST(SkillButtonState, WithoutItsCountKeyTheButtonIsLockedAndSkippedByThePanel) {
    Level l;
    SkillButton* lockedButton = l.AddButton("hex", -1);
    SkillButton* open = l.AddButton("freeze", 2);
    l.Begin();
    EXPECT_TRUE(lockedButton->Locked());
    EXPECT_FALSE(lockedButton->dot->ActiveSelf());
    EXPECT_TRUE(lockedButton->locked->ActiveSelf());
    // With no click listener, pressing a locked button does nothing, whatever its interactable
    // flag says.
    EXPECT_EQ(lockedButton->button->onClick.Count(), 0u);
    EXPECT_FALSE(open->Locked());
    EXPECT_TRUE(open->dot->ActiveSelf());
    EXPECT_FALSE(open->locked->ActiveSelf());
    EXPECT_EQ(open->Count(), 2);
    EXPECT_EQ(open->countLabel->text, "2");

    // The locked button stays interactable here because the panel skips it, while the open one is
    // switched off and back on.
    l.panel->DisableAll(nullptr);
    EXPECT_TRUE(lockedButton->button->interactable);
    EXPECT_FALSE(open->button->interactable);
    l.panel->EnableAll();
    EXPECT_TRUE(open->button->interactable);
    EXPECT_FALSE(lockedButton->Select());
}

TEST(SkillButtonState, UnlockedWithNoUsesIsDimmedAndRefusesToSelect) {
    Level l;
    SkillButton* b = l.AddButton("meteor", -1);
    l.Begin();
    // Unlocking writes 0 under the count key and touches nothing else. The button keeps its old
    // state until ResetData reads the store again.
    b->UnlockSkill();
    EXPECT_EQ(l.Stored("meteor_count"), 0);
    EXPECT_TRUE(b->Locked()); // the store alone changed
    b->ResetData();
    EXPECT_FALSE(b->Locked());
    EXPECT_EQ(b->Count(), 0);
    EXPECT_FALSE(b->Select());
    // The dimming is animated, so half a second of steps passes before the alpha is compared.
    l.a.s.Step(Second / 2);
    EXPECT_NEAR(b->fadeBG->color.a, SkillButton::FadedAlpha, 1e-4f);
}

TEST(SkillButtonState, ALockedButtonLosesItsUsesListenerAndSelection) {
    Level l;
    SkillButton* b = l.AddButton("freeze", 3);
    l.Begin();
    l.StartLevel();
    l.a.s.Step(Second + 5); // the automatic selection
    ASSERT_TRUE(b->Selected());
    // LockSkill removes the count key and ResetData then brings the button in line: count 0,
    // selection dropped, click listener removed.
    b->LockSkill();
    b->ResetData();
    EXPECT_TRUE(b->Locked());
    EXPECT_EQ(b->Count(), 0);
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(b->button->onClick.Count(), 0u);
    // Still the panel's selected button, but it never fires.
    EXPECT_EQ(l.panel->selectedButton.Get(), b);
    l.TapGround({0, 0, 0});
    EXPECT_TRUE(RecordingSkill::calls.empty());
    // The refused tap must not write a count either, since a stored value, even 0, would unlock
    // the skill again.
    EXPECT_FALSE(l.ctx.store->HasKey("freeze_count"));
}

// Follows a count of 2 through four taps: the first leaves 1, the second falls in the cooldown and
// leaves 1, the third leaves 0, and the fourth finds nothing to spend.
TEST(SkillFiring, AGroundTapSpendsOneUseAndATapInTheCooldownIsFree) {
    Level l;
    SkillButton* b = l.AddButton("freeze", 2);
    l.Begin();
    l.StartLevel();
    l.a.s.Step(Second + 5);
    ASSERT_TRUE(b->Selected());

    l.TapGround({3, 0, 4});
    // The use is spent within the tap itself, in the button and in the store together, without
    // waiting for the cooldown to end.
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(l.Stored("freeze_count"), 1);
    EXPECT_TRUE(b->InCooldown());
    EXPECT_TRUE(b->cooldownImage->raycastTarget);
    l.TapGround({3, 0, 4});
    EXPECT_EQ(b->Count(), 1) << "a tap during the cooldown costs nothing";

    // A regular level's cooldown lasts 2 seconds, so that is also the step limit for the wait.
    // Afterwards the overlay must be empty and stop catching pointer hits.
    ASSERT_TRUE(l.a.s.UpdateUntil(2 * Second, [&] { return !b->InCooldown(); }));
    EXPECT_FALSE(b->cooldownImage->raycastTarget);
    EXPECT_FLOAT_EQ(b->cooldownImage->fillAmount, 0.0f);
    // One "start" and one "landed" for two taps shows that the tap in the cooldown launched no
    // second effect.
    EXPECT_EQ(RecordingSkill::calls, (std::vector<std::string>{"start", "landed"}));
    EXPECT_NEAR(RecordingSkill::landedAt.x, 3.0f, 0.05f);
    EXPECT_NEAR(RecordingSkill::landedAt.z, 4.0f, 0.05f);

    l.TapGround({-2, 0, 1});
    EXPECT_EQ(b->Count(), 0);
    EXPECT_TRUE(l.ctx.store->HasKey("freeze_count")) << "an empty skill stays unlocked";
    EXPECT_EQ(l.Stored("freeze_count"), 0);

    // Only taps that spend a use are reported, so three taps so far give two events.
    const std::vector<std::string> lines = l.UsedSkillsLines();
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json d = Data(lines[i]);
        EXPECT_EQ(d["level"], 5) << lines[i];
        EXPECT_EQ(d["skillName"], "freeze") << lines[i];
        // The counter is the number of uses left after the shot: 1 - 0 = 1 in the first event, 1 -
        // 1 = 0 in the second.
        EXPECT_EQ(d["counter"], 1 - static_cast<int>(i)) << lines[i];
        EXPECT_NE(d["id"].get<std::string>().find(" (5)"), std::string::npos) << lines[i];
    }

    // Empty now: refused without a change.
    ASSERT_TRUE(l.a.s.UpdateUntil(2 * Second, [&] { return !b->InCooldown(); }));
    // The cooldown is over, so it is the empty count that refuses this tap: the store stays at 0
    // instead of going to -1, and no third event is sent.
    l.TapGround({0, 0, 0});
    EXPECT_EQ(l.Stored("freeze_count"), 0);
    EXPECT_EQ(l.UsedSkillsLines().size(), 2u);
}

TEST(SkillFiring, ATapOverTheInterfaceDoesNotAim) {
    Level l;
    SkillButton* freeze = l.AddButton("freeze", 2);
    SkillButton* hex = l.AddButton("hex", 2);
    l.Begin();
    l.StartLevel();
    l.a.s.Step(Second + 5);
    // The same button aims in both calls and only the screen position differs: over another button
    // there is no target, over open ground there is one.
    EXPECT_FALSE(l.panel->Aim(l.ScreenOf(*hex), *freeze).has_value());
    EXPECT_TRUE(l.panel->Aim(l.ScreenOf(Vector3{0, 0, 0}), *freeze).has_value());
    // Tapping hex while freeze is selected moves the selection and must not also count as a shot
    // of freeze, so both counts stay at 2.
    l.TapButton(*hex);
    EXPECT_TRUE(hex->Selected());
    EXPECT_FALSE(freeze->Selected());
    EXPECT_EQ(l.panel->selectedButton.Get(), hex);
    EXPECT_EQ(freeze->Count(), 2);
    EXPECT_EQ(hex->Count(), 2);
    EXPECT_TRUE(RecordingSkill::calls.empty());
}

TEST(SkillFiring, NothingFiresBeforeTheStartOrAfterTheLevelIsOver) {
    for (const bool won : {false, true}) {
        Level l;
        SkillButton* b = l.AddButton("freeze", 2);
        l.Begin();
        l.a.s.Step(Second + 5);
        // Setting the panel's field is enough to make a ground tap fire in a running level, so the
        // refusal below comes from the level's state and not from a missing selection.
        l.panel->selectedButton = b;
        l.TapGround({0, 0, 0});
        EXPECT_EQ(b->Count(), 2) << "before the start";
        l.StartLevel();
        if (won) {
            // A win is reached by killing the whole crowd and may take some updates to register,
            // hence the wait. A loss is declared on the roster directly.
            for (CharactersLogic::CharacterController* c : l.a.crowd.characters)
                l.a.crowd.Kill(c);
            ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return l.a.crowd.roster->Won(); }));
        } else {
            l.a.crowd.roster->Lose(nullptr, 3);
        }
        l.TapGround({0, 0, 0});
        // Spawn is called past the panel, so the button itself has to refuse once the level is
        // over.
        b->Spawn({0, 0, 0});
        EXPECT_EQ(b->Count(), 2) << (won ? "won" : "lost");
    }
}

TEST(SkillFiring, AnEffectWithoutItsBehaviourCostsNothing) {
    Level l;
    // The template has a name but no skill behaviour, so Spawn finds nothing to run. It must then
    // charge no use, start no cooldown and send no event.
    SkillButton* b = l.AddButton("meteor", 2, WeaponTest::Template(R"({"name": "Empty"})"));
    l.Begin();
    l.StartLevel();
    b->Spawn({0, 0, 0});
    EXPECT_EQ(b->Count(), 2);
    EXPECT_FALSE(b->InCooldown());
    EXPECT_TRUE(l.UsedSkillsLines().empty());
    // After one step the useless instance must be gone from the world, otherwise each such shot
    // would leave an object behind.
    l.a.s.Step();
    EXPECT_FALSE(l.ctx.world.Find("Empty"));
}

TEST(SkillBehaviourFlight, WithoutACastTimeBothMomentsRunAtOnceAtTheTarget) {
    Level l;
    l.Begin();
    // The effect starts at (10, 5, 0) with its behaviour on the child "Body". Begin must move the
    // root to the target (1, 0, 2), since moving only the child would leave the rest of the
    // template behind.
    Engine::GameObject* effect =
        l.ctx.assets.Instantiate(*WeaponTest::Template(R"({"name": "Effect", "children": [{"name": "Body",
        "components": [{"type": "RecordingSkill"}]}]})"),
                                 {10, 5, 0}, Engine::Quaternion::Identity());
    auto* skill = effect->GetComponentInChildren<RecordingSkill>();
    skill->Begin({1, 0, 2}, 0.0f);
    EXPECT_EQ(RecordingSkill::calls, (std::vector<std::string>{"start", "landed"}));
    EXPECT_EQ(effect->GetTransform().Position(), (Vector3{1, 0, 2})) << "the whole template moves";
    EXPECT_EQ(skill->movingTransform.Get(), &effect->GetTransform());
}

TEST(SkillSpecialLevel, ARestartBeginsWithTheFirstStartsCountsAndAWinDropsTheSnapshot) {
    Level l({.special = true});
    SkillButton* b = l.AddButton("freeze", 3);
    l.Begin();
    // The first start copies the count of 3 to the special key. The spending below changes only
    // the regular key.
    EXPECT_EQ(l.Stored("freeze_special"), 3);
    EXPECT_FLOAT_EQ(b->CooldownSeconds(), 1.0f);
    // A regular cooldown of 2 seconds becomes 1 here. If each reset halved it again, these two
    // calls would bring it to 0.25.
    b->ResetData();
    b->ResetData();
    EXPECT_FLOAT_EQ(b->CooldownSeconds(), 1.0f) << "halved once, however often it is reset";
    l.StartLevel();
    l.panel->selectedButton = b;
    l.TapGround({0, 0, 0});
    EXPECT_EQ(l.Stored("freeze_count"), 2);
    EXPECT_EQ(l.UsedSkillsLines().size(), 1u) << "no extended edition: uses are counted";

    // The level again: a new bar in the same store.
    SkillButton* again = l.AddButton("freeze", -1);
    l.a.s.Step();
    EXPECT_EQ(again->Count(), 3);
    EXPECT_EQ(l.Stored("freeze_count"), 3);

    for (CharactersLogic::CharacterController* c : l.a.crowd.characters)
        l.a.crowd.Kill(c);
    ASSERT_TRUE(l.a.s.UpdateUntil(Second, [&] { return l.a.crowd.roster->Won(); }));
    EXPECT_FALSE(l.ctx.store->HasKey("freeze_special"));
    EXPECT_EQ(l.Stored("freeze_count"), 3);
}

TEST(SkillSpecialLevel, ARegularLevelDropsAStaleSnapshot) {
    Level l;
    // A snapshot of 1 left in the store must not replace the count of 7 on a regular level, so
    // Begin removes it.
    l.ctx.store->SetInt("freeze_special", 1);
    SkillButton* b = l.AddButton("freeze", 7);
    l.Begin();
    EXPECT_FALSE(l.ctx.store->HasKey("freeze_special"));
    EXPECT_EQ(b->Count(), 7);
    EXPECT_FLOAT_EQ(b->CooldownSeconds(), 2.0f);
}

TEST(SkillSpecialLevel, TheExtendedEditionGivesEndlessUses) {
    Level l({.special = true, .extended = true});
    SkillButton* b = l.AddButton("zap", 0);
    b->endlessLabel = Testing::MakeRect(l.a.s, *b, "Endless", {0, -60}, {100, 40})
                          ->GetGameObject()
                          .AddComponent<Engine::Text>();
    // The label is hidden first, so that finding it active after Begin shows that the button
    // switched it on in place of the count.
    b->endlessLabel->GetGameObject().SetActive(false);
    l.Begin();
    EXPECT_TRUE(b->endlessLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(b->countLabel->GetGameObject().ActiveSelf());
    l.StartLevel();
    l.panel->selectedButton = b;
    // A count of 0 would refuse the shot elsewhere. Here it fires, the count stays 0 instead of
    // dropping to -1, and no event is sent.
    l.TapGround({0, 0, 0});
    EXPECT_TRUE(b->InCooldown()) << "a zero count fires";
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(l.Stored("zap_count"), 0);
    EXPECT_TRUE(l.UsedSkillsLines().empty());
}

TEST(SkillPanelShow, TheBarSlidesInWhenTheCrowdStartsFromTheFifthLevel) {
    // The index is zero-based: 3 is the fourth level, where the bar stays hidden, and 4 is the
    // fifth, where it slides in.
    for (const auto& [index, shown] : {std::pair{3, false}, std::pair{4, true}}) {
        Level l({.levelIndex = index});
        l.AddButton("freeze", 1);
        l.Begin();
        EXPECT_EQ(l.domain->anchoredPosition, l.panel->domainHidedPosition);
        l.StartLevel();
        l.a.s.Step(Second / 2);
        const Vector2 expected = shown ? l.panel->domainVisiblePosition : l.panel->domainHidedPosition;
        EXPECT_NEAR(l.domain->anchoredPosition.y, expected.y, 1.0f) << "level index " << index;
    }
}

TEST(SkillPanelShow, TheCheatSwitchHidesTheBar) {
    Level l;
    // The switch has to be set before Begin, during which the panel turns itself and its object
    // off.
    Base::CheatPanel::CheatPanelSettings::DisableSkillPanel = true;
    l.AddButton("freeze", 1);
    l.Begin();
    EXPECT_FALSE(l.panel->active);
    EXPECT_FALSE(l.panel->GetGameObject().ActiveSelf());
}

TEST(SkillPanelSelection, ReSelectStopsAtTheFirstSelectedOrClicksTheFirstUsable) {
    {
        Level l;
        SkillButton* empty = l.AddButton("freeze", 0);
        SkillButton* full = l.AddButton("hex", 5);
        l.Begin();
        // The panel points at a button that has no uses. ReSelect must pass over it and click the
        // next usable one, hex.
        l.panel->selectedButton = empty;
        empty->ButtonClick(false); // refused: nothing selected
        EXPECT_FALSE(empty->Selected());
        l.panel->ReSelect();
        EXPECT_TRUE(full->Selected());
        EXPECT_EQ(l.panel->selectedButton.Get(), full);
    }
    {
        Level l;
        SkillButton* first = l.AddButton("freeze", 5);
        SkillButton* second = l.AddButton("hex", 3);
        l.Begin();
        second->ButtonClick(false);
        ASSERT_TRUE(second->Selected());
        // Both buttons are cleared so that the state before ReSelect is known. Freeze comes first
        // and is usable, so it wins although hex, further on, is already selected.
        second->Unselect();
        first->Unselect();
        // [count 5, not selected; count 3, selected]: the first is clicked.
        second->ButtonClick(false);
        l.panel->ReSelect();
        EXPECT_TRUE(first->Selected());
        EXPECT_FALSE(second->Selected());
        l.panel->SelectNextSkill();
        EXPECT_TRUE(first->Selected());
        EXPECT_EQ(l.panel->GetSkillByName("hex"), second);
        EXPECT_EQ(l.panel->GetSkillByName("boost"), nullptr);
    }
}

TEST(SkillUpgrades, AvailabilityAndIconsStayWithinTheIconList) {
    Level l;
    SkillButton* b = l.AddButton("totem", 1);
    b->icon = b->GetGameObject().GetComponent<Engine::Image>();
    l.Begin();
    // The last icon is "icon2", so level 1 can still go up to it and level 2 has nowhere to go.
    for (const auto& [level, available] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        l.ctx.store->SetInt("skill_totem_level", level);
        b->ResetData();
        EXPECT_EQ(b->UpgradeLevel(), level);
        EXPECT_EQ(b->IsUpgradeAvailable(), available) << "level " << level;
    }
    // Upgrade does not stop at the end of the icon list: the stored level goes from 2 to 3, and
    // only the icon lookup is clamped.
    b->Upgrade();
    EXPECT_EQ(l.Stored("skill_totem_level"), 3);
    EXPECT_FALSE(b->IsUpgradeAvailable());
    EXPECT_EQ(b->GetNextUpgradeIcon(), "");
    EXPECT_EQ(b->icon->sprite, "icon2") << "a level past the list shows the last icon";
    l.ctx.store->SetInt("skill_totem_level", 0);
    // There is no ResetData after the store changed, so the next icon is worked out from the
    // stored level at the time of the call.
    EXPECT_EQ(b->GetNextUpgradeIcon(), "icon1");
}

} // namespace
} // namespace SkillTest
