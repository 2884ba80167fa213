// Checks the offer cards of a shop built in code, bought through taps on their buttons: the coin and
// ad buttons swapping as the balance crosses the price, money taken only on the coin path and only
// when really paid, one purchase per tap and per ad result, an unwatched ad disabling the card, the
// pack's layout and its free items, money offers that are never free money, each card's own copy of
// its offer, and the skill unlock through its ad.
#include "ShopFixture.h"

namespace ShopTest {
namespace {

using UI::MiniShop::CardBlock;

// A shop at level index 7 with `money` whose reels sell `first` and `second`, and `pack` on the third.
struct Cards : Shop {
    Cards(int money, std::shared_ptr<SimpleOffer> first, std::shared_ptr<SimpleOffer> second,
          std::shared_ptr<PackOffer> pack = nullptr, std::uint64_t seed = 5)
        : Shop(7, money, 3, false, seed) {
        ctx.store->SetInt("zap_count", 1);
        generator->simpleOffers = {std::move(first), std::move(second)};
        generator->megaPackOffers = {
            pack ? std::move(pack)
                 : MakePack("pack_coins", {MakeOffer<MoneyOffer>("coins", "money", 50, 0),
                                           MakeOffer<MoneyOffer>("coins2", "money", 70, 0)})};
        EXPECT_TRUE(Open());
        EXPECT_TRUE(WaitForButtons());
    }
    // The middle card that shows the offer of that name.
    OfferCard& CardOf(const std::string& name) {
        for (const auto& reel : reels)
            if (reel[1]->ShownOffer()->AssetName() == name) return *reel[1];
        ADD_FAILURE() << "no card shows " << name;
        return *reels[0][1];
    }
    bool ShowsAd(OfferCard& card) { return card.SelectedButton() == &card.adBuyButton->GetGameObject(); }
    bool ShowsCoins(OfferCard& card) { return card.SelectedButton() == &card.coinBuyButton->GetGameObject(); }
    // Taps the card's ad button and lets the stand-in's ad close.
    void WatchAd(OfferCard& card) {
        Tap(card.adBuyButton->GetGameObject());
        s.Step(5);
    }
};

TEST(OfferCardButtons, TheAdButtonGivesWayToCoinsOnceTheBalancePaysAndCoinsPayOnce) {
    Cards h(150, MakeOffer("uses_zap", "zap_count", 2, 200), MakeOffer("uses_zap_one", "zap_count", 1, 100));
    OfferCard& card = h.CardOf("uses_zap");
    EXPECT_TRUE(h.ShowsAd(card));
    EXPECT_EQ(card.adBuyButton->adPlace.adPlaceName, "ad_rewarded_slotsWoMoney");
    EXPECT_FALSE(card.coinBuyButton->GetGameObject().ActiveSelf());
    h.loader->Money().EarnMoney(100, "money_EarnCheat");
    EXPECT_TRUE(h.ShowsCoins(card));
    h.s.Step(20);
    h.Tap(card.coinBuyButton->GetGameObject());
    EXPECT_EQ(h.Money(), 50);
    EXPECT_EQ(h.Stored("zap_count"), 3);
    EXPECT_TRUE(card.Bought());
    // A second tap (the button still shrinking) buys nothing more.
    h.Tap(card.coinBuyButton->GetGameObject());
    EXPECT_EQ(h.Money(), 50);
    EXPECT_EQ(h.Stored("zap_count"), 3);
    // A bought card no longer follows the balance.
    h.loader->Money().EarnMoney(500, "money_EarnCheat");
    EXPECT_TRUE(h.ShowsCoins(card));
    // A purchase brings the continue button at once.
    EXPECT_TRUE(h.s.UpdateUntil(30, [&] { return h.continueButton->GetTransform().LocalScale().x > 0.99f; }));
}

TEST(OfferCardButtons, TheAdPathNeverChargesAndPaysOnceWhateverTheAdReports) {
    Cards h(150, MakeOffer("uses_zap", "zap_count", 2, 200), MakeOffer("uses_zap_one", "zap_count", 1, 100));
    OfferCard& card = h.CardOf("uses_zap");
    ASSERT_TRUE(h.ShowsAd(card));
    // The balance grows without the change event (as a cheat would): the ad path still costs nothing.
    h.loader->Money().SetMoneyAmount(400);
    h.WatchAd(card);
    EXPECT_EQ(h.Money(), 400);
    EXPECT_EQ(h.Stored("zap_count"), 3);
    // The ad's result raised again (a button pressed twice) pays nothing more.
    card.adBuyButton->OnRewordedButtonClicked.Invoke(true);
    EXPECT_EQ(h.Stored("zap_count"), 3);
    EXPECT_EQ(h.Money(), 400);
    for (const std::string& line : h.Outcomes())
        EXPECT_EQ(line.find("money_BuySpinOffer"), std::string::npos) << line;
}

TEST(OfferCardButtons, AnAdClosedUnwatchedDisablesTheCardForGood) {
    Cards h(0, MakeOffer("uses_zap", "zap_count", 2, 200), MakeOffer("uses_zap_one", "zap_count", 1, 100));
    OfferCard& card = h.CardOf("uses_zap");
    card.adBuyButton->OnRewordedButtonClicked.Invoke(false);
    EXPECT_FALSE(card.Sellable());
    card.adBuyButton->OnRewordedButtonClicked.Invoke(true);
    h.loader->Money().EarnMoney(1000, "money_EarnCheat");
    EXPECT_TRUE(h.ShowsAd(card)) << "a disabled card no longer swaps its buttons";
    EXPECT_EQ(h.Stored("zap_count"), 1);
}

TEST(OfferCardButtons, ACoinTapThatCannotBePaidGrantsNothing) {
    Cards h(300, MakeOffer("uses_zap", "zap_count", 2, 200), MakeOffer("uses_zap_one", "zap_count", 1, 100));
    OfferCard& card = h.CardOf("uses_zap");
    ASSERT_TRUE(h.ShowsCoins(card));
    // Money gone without the change event: the coin button is still shown, the payment is refused.
    h.loader->Money().SetMoneyAmount(50);
    h.Tap(card.coinBuyButton->GetGameObject());
    EXPECT_EQ(h.Stored("zap_count"), 1);
    EXPECT_EQ(h.Money(), 50);
    EXPECT_FALSE(card.Bought());
    EXPECT_TRUE(card.Sellable());
    EXPECT_TRUE(h.ShowsAd(card)) << "the card offers its ad instead";
}

TEST(OfferCardPacks, ThreeItemsUseBlock3AndAPairShowsTheItemsOwnIcons) {
    struct Case {
        int items;
        const char* block;
    } cases[] = {{3, "Block3"}, {2, "Block2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        std::vector<std::shared_ptr<SimpleOffer>> items{MakeOffer("zap_item", "zap_count", 2, 0),
                                                        MakeOffer<MoneyOffer>("coins", "money", 100, 0),
                                                        MakeOffer("zap_more", "zap_count", 1, 0)};
        items.resize(static_cast<std::size_t>(c.items));
        for (auto& item : items)
            item->Icon = item->AssetName() == "coins" ? "coins_icon" : "zap_item_icon";
        Cards h(1000, MakeOffer("uses_zap", "zap_count", 2, 200),
                MakeOffer("uses_zap_one", "zap_count", 1, 100), MakePack("pack", items));
        OfferCard& card = h.CardOf("pack");
        const CardBlock& block = card.cardBlocks[static_cast<std::size_t>(card.SelectedBlock())];
        EXPECT_EQ(block.domain->Name(), c.block);
        EXPECT_TRUE(block.domain->ActiveSelf());
        EXPECT_EQ(block.count[1]->text, "100") << "money shows the bare number";
        EXPECT_EQ(block.count[0]->text, "x2");
        if (c.items == 2) {
            EXPECT_EQ(block.icon[0]->sprite, "zap_item_icon");
            EXPECT_EQ(block.icon[1]->sprite, "coins_icon");
        }
        EXPECT_EQ(card.adBuyButton->adPlace.adPlaceName, "ad_rewarded_megaPack");
        // Sold for an ad, with a balance above every item's authored price: only the money items pay.
        const int before = h.Money();
        h.WatchAd(card);
        EXPECT_EQ(h.Money(), before + 100);
        EXPECT_EQ(h.Stored("zap_count"), c.items == 3 ? 4 : 3);
        EXPECT_EQ(h.Stored("megaPackADTrick"), -1) << "not set by a pack bought before the shop closed";
    }
}

TEST(OfferCardMoney, AMoneyOfferSoldForCoinsCostsItsPriceAndAtPriceZeroIsNotSold) {
    for (int price : {300, 0}) {
        SCOPED_TRACE(testing::Message() << "price " << price);
        Cards h(1000, MakeOffer<MoneyOffer>("coins_offer", "money", 500, price),
                MakeOffer("uses_zap", "zap_count", 1, 100));
        OfferCard& card = h.CardOf("coins_offer");
        ASSERT_TRUE(h.ShowsCoins(card));
        EXPECT_EQ(card.cardBlocks[0].count[0]->text, "500");
        h.Tap(card.coinBuyButton->GetGameObject());
        EXPECT_EQ(h.Money(), price > 0 ? 1000 - price + 500 : 1000);
        EXPECT_EQ(card.Bought(), price > 0);
    }
}

TEST(OfferCardCopies, EachCardSellsItsOwnCopyAtThePriceItShows) {
    // The extended edition draws a single offer's count on its card: each card keeps its own draw.
    Shop h(7, 10000, 6, /*extended=*/true);
    h.ctx.store->SetInt("zap_count", 1);
    auto drawn = MakeOffer("uses_zap", "zap_count", 1, 0);
    drawn->BasePrice = 100;
    drawn->counts[{1, 10}] = {2, 4};
    drawn->counts[{11, 20}] = {7, 7};
    auto fixed = MakeOffer("uses_zap_fixed", "zap_count", 1, 50);
    fixed->BasePrice = 50;
    h.generator->simpleOffers = {drawn, fixed};
    h.generator->megaPackOffers = {MakePack("pack", {MakeOffer<MoneyOffer>("coins", "money", 10, 0)})};
    ASSERT_TRUE(h.Open());
    ASSERT_TRUE(h.WaitForButtons());
    int sold = 0;
    for (const auto& reel : h.reels) {
        OfferCard& card = *reel[1];
        if (card.ShownOffer()->AssetName() != "uses_zap") continue;
        ++sold;
        const int count = card.ShownOffer()->Count;
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 4);
        EXPECT_EQ(card.ShownOffer()->Price, count * 100);
        EXPECT_EQ(card.price->text, std::to_string(count * 100));
        EXPECT_EQ(drawn->Count, 1) << "the authored asset is untouched";
        const int before = h.Money();
        const int stored = h.Stored("zap_count");
        h.Tap(card.coinBuyButton->GetGameObject());
        EXPECT_EQ(h.Money(), before - count * 100);
        EXPECT_EQ(h.Stored("zap_count"), stored + count);
    }
    EXPECT_GT(sold, 0);
}

TEST(OfferCardUnlock, ASkillUnlockBoughtThroughItsAdCreatesTheCountKey) {
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 20 && !found; ++seed) {
        Shop h(7, 0, 3, false, seed);
        h.ctx.store->SetInt("freeze_count", 1);
        h.generator->simpleOffers = {MakeOffer("uses_freeze", "freeze_count", 1, 100),
                                     MakeOffer("uses_freeze_two", "freeze_count", 2, 180)};
        h.generator->megaPackOffers = {MakePack("pack", {MakeOffer<MoneyOffer>("coins", "money", 10, 0)})};
        h.generator->zapUnlock = MakeOffer<SkillUnlockOffer>("unlock_zap", "zap_count", 3, 0);
        ASSERT_TRUE(h.Open());
        ASSERT_TRUE(h.WaitForButtons());
        OfferCard& card = *h.reels[1][1];
        if (card.ShownOffer()->AssetName() != "unlock_zap") continue;
        found = true;
        EXPECT_EQ(card.adBuyButton->adPlace.adPlaceName, "ad_rewarded_unlockSkill");
        EXPECT_FALSE(card.coinBuyButton->GetGameObject().ActiveSelf());
        h.Tap(card.adBuyButton->GetGameObject());
        h.s.Step(5);
        EXPECT_EQ(h.Stored("zap_count"), 3);
        EXPECT_EQ(h.Money(), 0);
    }
    EXPECT_TRUE(found) << "no seed of twenty offered the zap unlock";
}

} // namespace
} // namespace ShopTest
