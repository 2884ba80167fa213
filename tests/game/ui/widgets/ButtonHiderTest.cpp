// Checks the button hider's first part: the upgrade buttons are hidden on the first and third levels
// (Level 0 and 2) and on no other.
#include "game/ui/widgets/ButtonHider.h"

#include "WidgetsFixture.h"
#include "game/ui/UIController.h"

namespace {

TEST(ButtonHider, HidesTheUpgradesOnTheFirstAndThirdLevels) {
    for (const auto& [level, hidden] :
         {std::pair{0, true}, std::pair{1, false}, std::pair{2, true}, std::pair{3, false}}) {
        WidgetsTest::StartedGame g;
        g.SetLevel(level);
        auto* hud = g.s.Create("Hud")->AddComponent<UI::UIController>();
        g.s.Create("Hider")->AddComponent<UI::ButtonHider>()->uiController = hud;
        g.s.Step();
        EXPECT_EQ(hud->hideUpgrades, hidden) << "level " << level;
    }
}

} // namespace
