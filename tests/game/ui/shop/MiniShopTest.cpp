// Checks the mini shop end to end on a shop built in code: a shop level opened as the queue opens it,
// its reels stopped, a card bought and the shop closed through pointer taps, changing the stored uses
// and the money by exactly the offer (one outcome line); continue tapped twice closes it once.
#include "ShopFixture.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"

namespace ShopTest {
namespace {

TEST(MiniShopLevel, BoughtThroughTapsChangesTheStoredCountsAndMoneyByExactlyTheOffer) {
    Shop h(7, 500);
    h.ctx.store->SetInt("meteor_count", 1);
    h.generator->simpleOffers = {MakeOffer("uses_meteor", "meteor_count", 2, 120),
                                 MakeOffer("uses_meteor_more", "meteor_count", 5, 280)};
    h.generator->megaPackOffers = {MakePack("pack_coins", {MakeOffer<MoneyOffer>("coins", "money", 50, 0)})};
    auto* queue = h.s.Create("Queue")->AddComponent<UI::PregameManager::PregameWindowManager>();
    ASSERT_TRUE(h.shop->WillBeShown());
    queue->AddWindowHandler(h.shop, -1);
    queue->NextWindow();
    ASSERT_TRUE(h.s.UpdateUntil(120, [&] { return h.shop->GetGameObject().ActiveSelf(); }));
    ASSERT_TRUE(h.WaitForButtons());

    OfferCard& card = *h.reels[0][1];
    const int count = card.ShownOffer()->Count;
    const int price = card.ShownOffer()->Price;
    ASSERT_EQ(card.SelectedButton(), &card.coinBuyButton->GetGameObject());
    const std::size_t outcomesBefore = h.Outcomes().size();
    h.Tap(card.coinBuyButton->GetGameObject());
    EXPECT_EQ(h.Money(), 500 - price);
    EXPECT_EQ(h.Stored("meteor_count"), 1 + count);
    const auto outcomes = h.Outcomes();
    ASSERT_EQ(outcomes.size(), outcomesBefore + 1);
    EXPECT_NE(outcomes.back().find("money_BuySpinOffer"), std::string::npos) << outcomes.back();
    // Saved as bought: the purchase reached the store's file.
    EXPECT_FALSE(h.ctx.store->HasPendingChanges());

    // Continue, tapped twice while the shop closes: one close, one advance of the queue.
    int closes = 0;
    UI::UIController* hud = h.s.Create("Hud")->AddComponent<UI::UIController>();
    hud->OnSlotsBuy.AddListener([&] { ++closes; });
    ASSERT_TRUE(h.s.UpdateUntil(60, [&] { return h.continueButton->GetTransform().LocalScale().x > 0.99f; }));
    h.Tap(*h.continueButton);
    h.Tap(*h.continueButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(queue->CurrentIndex(), 1);
    EXPECT_EQ(h.Stored("megaPackADTrick"), 1);
    EXPECT_TRUE(h.s.UpdateUntil(60, [&] { return !MiniShop::Instance; })) << "the shop goes once closed";
    EXPECT_EQ(h.Money(), 500 - price);
    EXPECT_EQ(h.Stored("meteor_count"), 1 + count);
}

TEST(MiniShopLevel, TheHudQueuesTheShopFirstOnlyWhenItWillBeShown) {
    for (int level : {7, 8}) {
        SCOPED_TRACE(testing::Message() << "level index " << level);
        Shop h(level, 0);
        h.ctx.store->SetInt("zap_count", 1);
        h.generator->simpleOffers = {MakeOffer("a", "zap_count", 1, 10), MakeOffer("b", "zap_count", 2, 20)};
        h.generator->megaPackOffers = {MakePack("pack", {MakeOffer<MoneyOffer>("coins", "money", 50, 0)})};
        Engine::GameObject* hudGo = h.s.Create("Hud");
        hudGo->SetActive(false);
        auto* queue = hudGo->AddComponent<UI::PregameManager::PregameWindowManager>();
        auto* hud = hudGo->AddComponent<UI::UIController>();
        hud->pregameWindowManager = queue;
        hudGo->SetActive(true);
        h.s.Step();
        EXPECT_EQ(queue->WindowsCount(), level == 7 ? 1 : 0);
        if (level == 7) EXPECT_EQ(queue->WindowAt(0), h.shop);
        EXPECT_EQ(hud->OpeningConditions().miniShopWillBeShown, level == 7);
    }
}

} // namespace
} // namespace ShopTest
