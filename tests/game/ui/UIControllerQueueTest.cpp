// Checks the order and the conditions of the windows queued before play: each case sets the level's
// conditions and expects the exact queue, including the special-level start rule, the level-19
// third-stand rule and the swipe hint taking the weapon panel's place.
#include "game/ui/LevelOpeningQueue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using UI::LevelOpeningConditions;
using UI::LevelOpeningQueue;
using UI::PregameSlot;

// Joins the slot names with single spaces, and an empty list gives an empty string. Comparing text
// checks content and order at once, and a failure prints both queues in readable form.
std::string Names(const std::vector<PregameSlot>& slots) {
    std::string out;
    for (PregameSlot s : slots)
        out += (out.empty() ? "" : " ") + std::string(UI::PregameSlotName(s));
    return out;
}

// Switches on every popup condition and sets level 19, the one at which the third-stand popup may
// appear. The flags that suppress or replace windows keep their defaults, so a case can add just
// one of them and show its effect alone.
LevelOpeningConditions AllPopups() {
    LevelOpeningConditions c;
    c.levelIndex = 19;
    c.miniShopWillBeShown = c.donateWillBeShown = c.superDiscountWillBeShown = true;
    c.specialOfferWillBeShown = c.newSkillWillBeShown = c.thirdWeaponPlaceWillBeShown = true;
    return c;
}

// The rows fill this struct by position, so a new field or a changed order means editing every
// row.
struct QueueCase {
    const char* what;
    LevelOpeningConditions conditions;
    const char* windows;
    bool startAfterWavePanel;
    bool placePanelWithHint;
};

// Takes the conditions by value, so an edit touches only this copy. The edit is a plain function
// pointer, which accepts a lambda only if it captures nothing.
LevelOpeningConditions With(LevelOpeningConditions c, void (*edit)(LevelOpeningConditions&)) {
    edit(c);
    return c;
}

// Adds nothing to the base class; it only gives the parameterised test its name and row type.
class QueueOrder : public ::testing::TestWithParam<QueueCase> {};

TEST_P(QueueOrder, QueuesTheWindowsInOrder) {
    const QueueCase& q = GetParam();
    const UI::LevelOpeningPlan plan = LevelOpeningQueue::Plan(q.conditions);
    // The description is added to each check because the generated tests are numbered, and a
    // number alone does not tell which rule failed.
    EXPECT_EQ(Names(plan.windows), q.windows) << q.what;
    EXPECT_EQ(plan.startAfterWavePanel, q.startAfterWavePanel) << q.what;
    EXPECT_EQ(plan.placePanelWithHint, q.placePanelWithHint) << q.what;
}

// Rows built on AllPopups show what one condition removes or adds; rows built on the defaults show
// a rule by itself. startAfterWavePanel is true only where the special wave panel is the whole
// queue: with the new-skill popup also queued it is false. placePanelWithHint is true only where
// the swipe hint replaces the weapon panel.
const QueueCase Cases[] = {
    {"a plain level: only the weapon panel", LevelOpeningConditions{}, "WeaponPanel", false, false},
    {"every popup at level 19", AllPopups(),
     "MiniShop WindowDonate SuperDiscount SpecialLevelOffer NewSkillPopup ThirdWeaponPlacePopup WeaponPanel",
     false, false},
    {"popups switched off keep the shop and the new-skill popup",
     With(AllPopups(), [](LevelOpeningConditions& c) { c.popupsDisabled = true; }),
     "MiniShop NewSkillPopup WeaponPanel", false, false},
    {"the third-stand popup only at level 19",
     With(AllPopups(), [](LevelOpeningConditions& c) { c.levelIndex = 18; }),
     "MiniShop WindowDonate SuperDiscount SpecialLevelOffer NewSkillPopup WeaponPanel", false, false},
    {"the third-stand popup not with Harder",
     With(AllPopups(), [](LevelOpeningConditions& c) { c.harder = true; }),
     "MiniShop WindowDonate SuperDiscount SpecialLevelOffer NewSkillPopup WeaponPanel", false, false},
    {"a special level: no super discount, the wave panel, no weapon panel",
     With(AllPopups(), [](LevelOpeningConditions& c) { c.specialLevel = true; }),
     "MiniShop WindowDonate SpecialLevelOffer SpecialWavePanel NewSkillPopup ThirdWeaponPlacePopup", false,
     false},
    {"a special level without the new-skill popup starts by itself",
     With(LevelOpeningConditions{}, [](LevelOpeningConditions& c) { c.specialLevel = true; }),
     "SpecialWavePanel", true, false},
    {"a boss level shows its wave panel before the weapon panel",
     With(LevelOpeningConditions{}, [](LevelOpeningConditions& c) { c.bossLevel = true; }),
     "BossWavePanel WeaponPanel", false, false},
    {"second page unlocked, hint never closed: the hint instead of the panel",
     With(LevelOpeningConditions{}, [](LevelOpeningConditions& c) { c.secondPageUnlocked = true; }),
     "SwipeHint", false, true},
    {"second page unlocked, hint closed before: the panel",
     With(LevelOpeningConditions{},
          [](LevelOpeningConditions& c) { c.secondPageUnlocked = c.swipeHintDone = true; }),
     "WeaponPanel", false, false},
};

// Makes one test per row, so a new rule needs only another row in the table.
INSTANTIATE_TEST_SUITE_P(LevelOpening, QueueOrder, ::testing::ValuesIn(Cases));

} // namespace
