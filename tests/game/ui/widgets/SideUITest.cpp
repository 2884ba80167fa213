// Checks the side money offer: it slides in 2 s after the level opens on level numbers 6, 9, 12, ...
// only, once per level number (a restart does not show it again) and not on a special level; the
// money grows by the gain per offer shown and stays within 100..5000; play starting before the
// slide-in cancels it and stores nothing; a watched ad pays the money, an unwatched one nothing.
#include "game/ui/widgets/SideUI.h"

#include "WidgetsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardedButton.h"

#include <climits>
#include <string>

namespace {

using UI::SideUI;

// Builds the side offer in a game the caller owns, so the game must outlive it. Two of these on
// one game share its store, which is how a restart of the level is played out.
struct Offer {
    WidgetsTest::StartedGame& g;
    CharactersLogic::CharactersBase* roster = nullptr;
    SideUI* side = nullptr;
    UI::RewardedButton* button = nullptr;
    Engine::Handle<SideUI> handle;

    explicit Offer(WidgetsTest::StartedGame& game) : g(game) {
        roster = g.s.Create("Roster")->AddComponent<CharactersLogic::CharactersBase>();
        Engine::GameObject* go = g.s.Create("Side");
        // Kept inactive until the money, label, button and resting position are set, so the widget
        // never starts half filled in.
        go->SetActive(false);
        side = go->AddComponent<SideUI>();
        side->baseMoney = 150;
        side->moneyGain = 50;
        side->textLabel = g.s.Create("Label", &go->GetTransform())->AddComponent<Engine::Text>();
        Engine::GameObject* b = g.s.Create("Button", &go->GetTransform());
        button = b->AddComponent<UI::RewardedButton>();
        button->adPlace.adPlaceName = std::string(SideUI::Placement);
        side->button = button;
        go->GetTransform().SetLocalPosition({100, 0, 0});
        go->SetActive(true);
        // The widget destroys itself after sliding out, which leaves the raw side pointer
        // dangling; Gone reads this handle instead.
        handle = side;
        g.s.Step();
    }
    bool Gone() const { return !handle; }
};

TEST(SideUI, OfferedOnEveryThirdLevelFromSixOncePerLevelNumber) {
    struct Case {
        int levelNumber;
        bool offered;
    };
    for (const Case c : {Case{5, false}, Case{6, true}, Case{7, false}, Case{8, false}, Case{9, true},
                         Case{12, true}, Case{13, false}}) {
        // A new game for each case starts with no stored offers, so the count below is 2 each
        // time.
        WidgetsTest::StartedGame g;
        // Level numbers are one above the loader's Level: number 6 is Level 5.
        g.SetLevel(c.levelNumber - 1);
        Offer o(g);
        // Just past the 2 s delay: the level's key and the count are stored as the slide begins,
        // not when it ends.
        g.Run(2.1f);
        EXPECT_EQ(o.side->IsOffered(), c.offered) << "level number " << c.levelNumber;
        EXPECT_EQ(g.s.Ctx().store->HasKey(SideUI::LevelKey(c.levelNumber)), c.offered) << c.levelNumber;
        if (!c.offered) continue;
        // With nothing stored the count is taken as 1; showing the offer stores the next one.
        EXPECT_EQ(g.s.Ctx().store->GetInt(SideUI::CountKey), 2);
        EXPECT_FALSE(g.s.Ctx().store->HasPendingChanges()) << "saved";
        g.Run(0.6f);
        EXPECT_EQ(o.side->GetTransform().LocalPosition().x, 100.0f) << "slid in";
        EXPECT_TRUE(o.button->IsActive());
        // Base 150 plus one gain of 50.
        EXPECT_EQ(o.side->textLabel->text, "+200");

        // The same level again: not offered a second time.
        Offer again(g);
        g.Run(3.0f);
        EXPECT_FALSE(again.side->IsOffered());
        // Out of sight is 400 units to the right of the resting x of 100.
        EXPECT_EQ(again.side->GetTransform().LocalPosition().x, 500.0f) << "stays out of sight";
    }
}

TEST(SideUI, NotOnASpecialLevel) {
    WidgetsTest::StartedGame g;
    g.SetLevel(5);
    // Level number 6 would get the offer, so only the special level can hold it back.
    g.loader->SelectLevelForTests(g.loader->selectedLevelsData->specialLevels.front());
    Offer o(g);
    g.Run(2.5f);
    EXPECT_FALSE(o.side->IsOffered());
    EXPECT_FALSE(g.s.Ctx().store->HasKey(SideUI::LevelKey(6)));
}

TEST(SideUI, MoneyGrowsWithEachOfferWithinItsBounds) {
    EXPECT_EQ(SideUI::OfferedMoney(150, 50, 1), 200);
    EXPECT_EQ(SideUI::OfferedMoney(150, 50, 3), 300);
    // 0 + 10 is raised to the lower bound, and 4900 + 200 = 5100 below is cut to the upper one.
    EXPECT_EQ(SideUI::OfferedMoney(0, 10, 1), 100);
    EXPECT_EQ(SideUI::OfferedMoney(4900, 200, 1), 5000);
    // The product of gain and count is far beyond an int here, so it must not wrap before the
    // bounds are applied.
    EXPECT_EQ(SideUI::OfferedMoney(100, INT_MAX, INT_MAX), 5000) << "no overflow";
    EXPECT_EQ(SideUI::OfferedMoney(-100, INT_MAX, INT_MIN), 100);

    WidgetsTest::StartedGame g;
    g.SetLevel(8);
    g.s.Ctx().store->SetInt(SideUI::CountKey, 4); // three offers shown before
    Offer o(g);
    // 150 + 4 × 50: the stored count is used as it stands.
    EXPECT_EQ(o.side->money, 350);
    g.Run(2.1f);
    EXPECT_EQ(g.s.Ctx().store->GetInt(SideUI::CountKey), 5);
}

TEST(SideUI, PlayStartingFirstCancelsTheSlideInAndStoresNothing) {
    WidgetsTest::StartedGame g;
    g.SetLevel(5);
    Offer o(g);
    g.Run(1.0f);
    o.roster->OnStart.Invoke();
    // Runs past the moment the slide-in was due, so a timer still alive would have stored its
    // keys.
    g.Run(2.0f);
    EXPECT_FALSE(g.s.Ctx().store->HasKey(SideUI::LevelKey(6)));
    EXPECT_FALSE(g.s.Ctx().store->HasKey(SideUI::CountKey));
    EXPECT_TRUE(o.Gone()) << "slid out and destroyed";
}

TEST(SideUI, AWatchedAdPaysTheOfferedMoney) {
    for (const bool watched : {true, false}) {
        WidgetsTest::StartedGame g;
        g.SetLevel(5);
        g.loader->Money().SetMoneyDirty(10);
        Offer o(g);
        g.Run(2.6f);
        // Raises the button's result event directly, so no ad has to run.
        o.button->OnRewordedButtonClicked.Invoke(watched);
        g.s.Step();
        // The 200 offered is added to the 10 already held.
        EXPECT_EQ(g.loader->Money().MoneyAmount(), watched ? 210 : 10) << watched;
        EXPECT_TRUE(o.Gone());
    }
}

} // namespace
