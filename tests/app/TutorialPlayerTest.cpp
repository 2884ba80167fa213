// Checks the autoplay's tutorial player on tiny scenes: it leaves the frame to the autoplay when no
// tutorial asks for anything, and it waits on a shown upgrade panel until the panel invites the tap
// that closes it, then taps once per short while.
#include "app/headless/TutorialPlayer.h"

#include "GameScenario.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/WeaponUpgradePanel.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(TutorialPlayer, ClosesAShownUpgradePanelOnlyOnceItInvitesATap) {
    Testing::GameScenario s;
    std::vector<Engine::Vector2> taps;
    App::TutorialPlayer player(s.Ctx(), [&](float x, float y) { taps.push_back({x, y}); });
    EXPECT_FALSE(player.Step(true)); // nothing on screen

    Engine::GameObject* canvas = s.Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = canvas->AddComponent<UI::WeaponUpgradePanel>();
    panel->backgroundImage = s.Create("Backdrop", &canvas->GetTransform())->AddComponent<Engine::Image>();
    panel->backgroundImage->SetEnabled(false);
    s.Step();
    EXPECT_FALSE(player.Step(true)); // closed

    panel->backgroundImage->SetEnabled(true);
    EXPECT_TRUE(player.Step(true)); // shown, not yet closable: the player waits
    EXPECT_TRUE(taps.empty());
    panel->canHide = true;
    EXPECT_TRUE(player.Step(true));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(player.Step(true)); // a second tap waits for the panel to take the first
    EXPECT_EQ(taps.size(), 1u);
}

} // namespace
