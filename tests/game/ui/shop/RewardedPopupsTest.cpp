// Checks the rewarded popups before play: the levels at which each one will be shown, the stored key
// that makes it a one-time event (or stops a repeat on the same level), and what its ad result pays:
// a watched ad pays once however often the rewarded button is pressed, an ad not watched pays nothing.
#include "PopupFixture.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/shop/SpecialLevelOffer.h"
#include "game/ui/shop/ThirdWeaponPlacePopup.h"
#include "game/ui/shop/WindowDonate.h"

#include <gtest/gtest.h>

namespace {

using PopupTest::PopupLevel;

Platform::ZorvikSdkSettings Sdk(bool moreAds, bool watched = true) {
    Platform::ZorvikSdkSettings s = Testing::GameScenario::ImmediateSdk();
    s.remoteConfig.MoreAds = moreAds ? 1 : 0;
    s.rewarded = watched ? Platform::AdBehaviour::Ready : Platform::AdBehaviour::Skip;
    return s;
}

// --- the donation

struct DonateCase {
    int levelIndex;
    int storedLevel; // "PlsDonate" before the level; 0 absent
    bool shown;
    int money;
};

class DonateLevels : public ::testing::TestWithParam<DonateCase> {};

TEST_P(DonateLevels, ShownAtLevel23AndEvery20thOnceEach) {
    const DonateCase& c = GetParam();
    PopupLevel f(c.levelIndex);
    if (c.storedLevel) f.s.Ctx().store->SetInt("PlsDonate", c.storedLevel);
    auto* donate = f.AddPopup<UI::WindowDonate>("Donate");
    EXPECT_EQ(donate->WillBeShown(), c.shown) << "level number " << c.levelIndex + 1;
    if (c.shown) EXPECT_EQ(donate->MoneyValue(), c.money);
}

INSTANTIATE_TEST_SUITE_P(Popups, DonateLevels,
                         ::testing::Values(DonateCase{22, 0, true, 2000}, DonateCase{42, 0, true, 4000},
                                           DonateCase{62, 22, true, 6000}, DonateCase{22, 23, false, 0},
                                           DonateCase{21, 0, false, 0}, DonateCase{23, 0, false, 0},
                                           DonateCase{2, 0, false, 0}));

TEST(Donate, AWatchedAdPaysOnceAndTheLevelIsMarked) {
    PopupLevel f(22);
    auto* donate = f.AddPopup<UI::WindowDonate>("Donate");
    ASSERT_TRUE(donate->WillBeShown());
    donate->Show();
    EXPECT_EQ(f.s.Ctx().store->GetInt("PlsDonate", 0), 23);
    f.s.Step(3); // the rewarded button unlocks
    f.PressRewarded(2);
    EXPECT_EQ(f.Money(), 2000);
    // A late result (the second press) pays nothing either.
    donate->OnAdClick(true);
    EXPECT_EQ(f.Money(), 2000);
    EXPECT_TRUE(donate->IsHidden());
}

TEST(Donate, AnAdNotWatchedPaysNothingAndCloses) {
    PopupLevel f(22, Sdk(false, false));
    auto* donate = f.AddPopup<UI::WindowDonate>("Donate");
    ASSERT_TRUE(donate->WillBeShown());
    donate->Show();
    f.s.Step(3);
    f.PressRewarded();
    EXPECT_EQ(f.Money(), 0);
    EXPECT_TRUE(donate->IsHidden());
}

// --- a special-level offer

struct SpecialCase {
    int levelIndex;
    bool moreAds;
    bool shown;
    bool marked; // "SpecialOffer" holds the index afterwards
};

class SpecialOfferLevels : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialOfferLevels, ConsideredAtEverySeventhLevel) {
    const SpecialCase& c = GetParam();
    PopupLevel f(c.levelIndex, Sdk(c.moreAds));
    auto* offer = f.AddPopup<UI::SpecialLevelOffer>("Offer");
    EXPECT_EQ(offer->WillBeShown(), c.shown) << "level number " << c.levelIndex + 1;
    EXPECT_EQ(f.s.Ctx().store->GetInt("SpecialOffer", 0) == c.levelIndex, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, SpecialOfferLevels,
    ::testing::Values(SpecialCase{6, false, true, true}, SpecialCase{13, false, true, true},
                      SpecialCase{20, false, true, true}, SpecialCase{6, true, false, true},
                      SpecialCase{7, false, false, false}, SpecialCase{5, false, false, false}));

TEST(SpecialOffer, OncePerLevelIndex) {
    PopupLevel f(13);
    f.s.Ctx().store->SetInt("SpecialOffer", 13);
    EXPECT_FALSE(f.AddPopup<UI::SpecialLevelOffer>("Offer")->WillBeShown());
}

TEST(SpecialOffer, AWatchedAdPays1000OnceAndLoadsTheChosenSpecialLevelLater) {
    PopupLevel f(6);
    auto* offer = f.AddPopup<UI::SpecialLevelOffer>("Offer");
    ASSERT_TRUE(offer->WillBeShown());
    offer->Show();
    const int chosen = offer->RandomedLevel(); // the offer goes with its level when the special loads
    f.s.Step(3);
    f.PressRewarded(2);
    EXPECT_TRUE(offer->IsHidden());
    EXPECT_EQ(f.Money(), 0) << "paid 0.1 s after the ad, with the load";
    EXPECT_TRUE(f.s.UpdateUntil(30, [&] { return f.Money() != 0; }));
    f.s.Step(10);
    EXPECT_EQ(f.Money(), 1000);
    EXPECT_TRUE(f.loader->IsBonusLevel);
    EXPECT_EQ(f.loader->LastSelectedSpecial(), chosen);
}

TEST(SpecialOffer, AnAdNotWatchedPaysNothingAndLoadsNothing) {
    PopupLevel f(6, Sdk(false, false));
    auto* offer = f.AddPopup<UI::SpecialLevelOffer>("Offer");
    ASSERT_TRUE(offer->WillBeShown());
    offer->Show();
    f.s.Step(3);
    f.PressRewarded();
    f.s.Step(30);
    EXPECT_EQ(f.Money(), 0);
    EXPECT_FALSE(f.loader->IsBonusLevel);
    EXPECT_TRUE(offer->IsHidden());
}

TEST(SpecialOffer, APreviewIndexPastTheSpritesIsLeftWithAWarning) {
    PopupLevel f(6);
    auto* offer = f.AddPopup<UI::SpecialLevelOffer>("Offer");
    offer->locationPreview = f.s.Create("Preview")->AddComponent<Engine::Image>();
    offer->locationSprites = {}; // the catalogue has two special levels
    ASSERT_TRUE(offer->WillBeShown());
    offer->Show();
    EXPECT_EQ(offer->locationPreview->sprite, "");
}

// --- the third-stand popup

TEST(ThirdStand, ShownOnceAndItsAdOnlyCloses) {
    PopupLevel f(19);
    auto* popup = f.AddPopup<UI::ThirdWeaponPlacePopup>("Third");
    ASSERT_TRUE(popup->WillBeShown());
    popup->Show();
    EXPECT_EQ(f.s.Ctx().store->GetString("ThirdWeaponPopup", ""), "complete");
    f.s.Step(3);
    f.PressRewarded();
    EXPECT_TRUE(popup->IsHidden());
    EXPECT_EQ(f.Money(), 0);
    EXPECT_FALSE(f.AddPopup<UI::ThirdWeaponPlacePopup>("Again")->WillBeShown());
}

// The third-stand popup opens without raising its shown event, yet it is the queue's window on screen:
// closing it lets the next window open (the level could never start otherwise).
TEST(ThirdStand, ClosingItOpensTheNextWindowOfTheQueue) {
    PopupLevel f(19);
    auto* queue = f.hud->GetGameObject().AddComponent<UI::PregameManager::PregameWindowManager>();
    auto* next = f.AddPopup<UI::WindowDonate>("Next");
    auto* popup = f.AddPopup<UI::ThirdWeaponPlacePopup>("Third"); // the button pressed is its own
    queue->AddWindowHandler(popup, -1);
    queue->AddWindowHandler(next, -1);
    queue->NextWindow();
    ASSERT_TRUE(f.s.UpdateUntil(120, [&] { return popup->GetTransform().LocalScale().x > 0.99f; }));
    ASSERT_EQ(queue->CurrentIndex(), 0);
    f.s.Step(60);
    f.PressRewarded();
    EXPECT_TRUE(popup->IsHidden());
    EXPECT_TRUE(f.s.UpdateUntil(120, [&] { return queue->CurrentIndex() == 1; }))
        << "the queue stays on the closed popup";
}

// --- the HUD's queue

// The HUD asks each popup at its start, once every component of the level has awoken, and queues the
// donation before the weapon panel; the popup opens first.
TEST(PopupQueue, TheHudQueuesTheDonationItWillShow) {
    PopupLevel f(22);
    auto* queue = f.hud->GetGameObject().AddComponent<UI::PregameManager::PregameWindowManager>();
    f.hud->pregameWindowManager = queue;
    auto* donate = f.AddPopup<UI::WindowDonate>("Donate");
    f.hud->windowDonate = donate;
    // Shown 0.5 s after the queue starts: it marks the level.
    EXPECT_TRUE(f.s.UpdateUntil(120, [&] { return f.s.Ctx().store->GetInt("PlsDonate", 0) == 23; }));
    EXPECT_EQ(queue->CurrentIndex(), 0);
    EXPECT_EQ(queue->WindowAt(0), donate);
}

} // namespace
