// Checks the shop's decision and its offer generation on a shop built in code: the levels it opens on,
// the pools' clean-up for the level (locked keys, packs of two, pack bonuses, the growth of single
// offers, the skill unlock that may be offered) with its log lines, the refusal to open when the
// pools or the reels fall short, and generation from fixed seeds (the middle offers, their reels,
// their cards, the skill unlock's reel).
#include "ContentFolder.h"
#include "ShopFixture.h"
#include "game/startup/Level.h"

#include <set>

namespace ShopTest {
namespace {

// Two skill offers and a pack whose keys exist: enough for the shop to open.
void StockEnough(Shop& h) {
    // The stored key is what unlocks the skill; without it clean-up would drop both single offers.
    // The ordinary shop needs two singles and a pack for its three reels. The pack has two items,
    // so this stock works for level indexes below 28, from which packs of two are removed.
    h.ctx.store->SetInt("zap_count", 2);
    h.generator->simpleOffers = {MakeOffer("uses_zap", "zap_count", 1, 100),
                                 MakeOffer("uses_zap_more", "zap_count", 3, 250)};
    h.generator->megaPackOffers = {
        MakePack("pack_coins", {MakeOffer<MoneyOffer>("coins", "money", 200, 0),
                                MakeOffer<MoneyOffer>("more_coins", "money", 300, 0)})};
}

// An empty slot becomes "(none)" rather than being dropped, so position r in the result is still
// reel r.
std::vector<std::string> Names(const std::vector<std::shared_ptr<UI::MiniShop::Offer>>& offers) {
    std::vector<std::string> out;
    for (const auto& o : offers)
        out.push_back(o ? o->AssetName() : "(none)");
    return out;
}

// Indexes 7 and 11 open with no empty skill, while 3, four earlier in the same rhythm, stays
// closed. Off those levels an unlocked skill with no uses left opens the shop, as at 6 and 12, but
// not as early as 5.
TEST(MiniShopOpens, OnTheLevelsItsRulesGive) {
    struct Case {
        int levelIndex;
        bool emptySkill; // "freeze_count" stored as 0: unlocked with no uses left
        bool opens;
    } cases[] = {
        {5, true, false},  {6, true, true},   {7, false, true}, {8, false, false},
        {11, false, true}, {3, false, false}, {12, true, true}, {13, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level index " << c.levelIndex << (c.emptySkill ? " empty skill" : ""));
        Shop h(c.levelIndex, 0);
        StockEnough(h);
        // hex_count is listed but never stored, so a locked skill must not pass for an empty one;
        // the cases vary freeze_count alone.
        h.shop->skillsForCheck = {"freeze_count", "hex_count"};
        if (c.emptySkill) h.ctx.store->SetInt("freeze_count", 0);
        EXPECT_EQ(h.shop->WillBeShown(), c.opens);
        // Decided once: the shop waits inactive for the queue, or stays away.
        EXPECT_FALSE(h.shop->GetGameObject().ActiveSelf());
        EXPECT_EQ(h.ctx.log.Contains("-----[SLOTS]-----"), c.opens);
    }
}

TEST(MiniShopOpens, NeverOnASpecialLevelOfTheExtendedEdition) {
    Shop h(7, 0, 6, /*extended=*/true);
    StockEnough(h);
    auto special = std::make_shared<LevelsData::Level>();
    special->isSpecialLevel = true;
    h.loader->SelectLevelForTests(special);
    EXPECT_FALSE(h.shop->WillBeShown());
    EXPECT_FALSE(h.ctx.log.Contains("-----[SLOTS]-----"));
}

// The zap item starts at 2 and gains 5 from index 21 and 10 from index 31, giving 7 and 12. The
// pack of two survives at 27 and is gone at 28, so the cases sit on both sides of each change.
TEST(SlotsCleanUp, PacksLoseLockedOnesPairsLateAndItemsGrowByLevel) {
    struct Case {
        int levelIndex;
        bool pairKept;
        int skillItemCount; // the zap item of the three-pack, authored 2
    } cases[] = {{20, true, 2},  {21, true, 7},  {25, true, 7},  {27, true, 7},
                 {28, false, 7}, {30, false, 7}, {31, false, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex);
        Shop h(c.levelIndex, 0);
        // zap is unlocked, and hex_count is left absent so that the pack holding hex_item has to
        // go.
        h.ctx.store->SetInt("zap_count", 1);
        auto zap = MakeOffer("zap_item", "zap_count", 2, 40);
        zap->BasePrice = 20;
        auto coins = MakeOffer<MoneyOffer>("coin_item", "money", 100, 0);
        auto hex = MakeOffer("hex_item", "hex_count", 2, 0);
        // The same zap item is in all three packs. Growing it in place would add the bonus once
        // per pack, so the count of 7 also depends on the copies. In "locked" the unlocked zap
        // comes first, so one good item must not be enough to keep a pack.
        h.generator->megaPackOffers = {
            MakePack("three", {zap, coins, MakeOffer("zap_again", "zap_count", 1, 0)}),
            MakePack("pair", {coins, zap}), MakePack("locked", {zap, hex, coins})};
        h.generator->CleanUp();
        std::vector<std::string> kept;
        for (const auto& p : h.generator->megaPackOffers)
            kept.push_back(p->AssetName());
        const std::vector<std::string> expected =
            c.pairKept ? std::vector<std::string>{"three", "pair"} : std::vector<std::string>{"three"};
        EXPECT_EQ(kept, expected);
        const PackOffer& three = *h.generator->megaPackOffers[0];
        EXPECT_EQ(three.offers[0]->Count, c.skillItemCount);
        EXPECT_EQ(three.offers[1]->Count, 100) << "money items carry no bonus";
        for (const auto& item : three.offers) {
            EXPECT_EQ(item->Price, 0) << "a pack's items cost nothing";
            EXPECT_EQ(item->BasePrice, 0);
        }
        // The authored assets are never changed: the pools hold copies.
        EXPECT_EQ(zap->Count, 2);
        EXPECT_EQ(zap->Price, 40);
        EXPECT_NE(three.offers[0].get(), zap.get());
        EXPECT_TRUE(h.ctx.log.Contains("SimpleOffer of key hex_count exiting is False"));
        EXPECT_TRUE(h.ctx.log.Contains("Removing locked, because of hex_item"));
        EXPECT_TRUE(h.ctx.log.Contains("PackOffer three is OK, because of zap_item"));
    }
}

// From index 16 a count is multiplied by 5 and capped at 20, and the price doubles. The price goes
// through a whole price per use: 100 for 3 gives 33, then 33 * 3 * 2 = 198, not 200. With 5 for 90
// the count would be 25 and stops at 20, while the price still doubles to 180.
TEST(SlotsCleanUp, SingleOffersOfLockedSkillsGoAndLaterLevelsSellMore) {
    struct Case {
        int levelIndex;
        bool extended;
        int count, price;
        int expectedCount, expectedPrice;
    } cases[] = {
        {15, false, 2, 150, 2, 150}, // too early
        {16, false, 2, 150, 10, 300},  {16, false, 1, 100, 5, 200},
        {16, false, 3, 100, 15, 198},  {16, false, 5, 90, 20, 180}, // capped at 20
        {16, false, 25, 500, 25, 500},                              // the cap would take uses away: unchanged
        {16, false, 0, 100, 0, 100},                                // nothing to divide by: unchanged
        {16, true, 2, 150, 2, 150}, // the extended edition draws counts on the card instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.levelIndex << " count " << c.count << " price " << c.price);
        Shop h(c.levelIndex, 0, c.extended ? 6 : 3, c.extended);
        // A stored 0 counts as unlocked, because it is the key's presence that matters, not its
        // value.
        h.ctx.store->SetInt("meteor_count", 0);
        h.generator->simpleOffers = {MakeOffer("uses_meteor", "meteor_count", c.count, c.price),
                                     MakeOffer("uses_totem", "totem_count", 1, 100),
                                     MakeOffer<MoneyOffer>("coins", "money", 300, 1000)};
        h.generator->CleanUp();
        ASSERT_EQ(h.generator->simpleOffers.size(), 2u) << "the totem is locked";
        EXPECT_EQ(h.generator->simpleOffers[0]->Count, c.expectedCount);
        EXPECT_EQ(h.generator->simpleOffers[0]->Price, c.expectedPrice);
        EXPECT_EQ(h.generator->simpleOffers[1]->Count, 300) << "money offers keep their amount";
        EXPECT_EQ(h.generator->simpleOffers[1]->Price, 1000);
        EXPECT_TRUE(h.ctx.log.Contains("SimpleOffer uses_totem of key totem_count exiting is False"));
        EXPECT_TRUE(h.ctx.log.Contains("SimpleOffer uses_meteor of key meteor_count exiting is True"));
    }
}

// A skill counts as unlocked when its count key exists. In the ordinary shop zap comes first,
// freeze waits for index 16 and boost for 26, and hex and totem are passed over though locked. At
// index 7 the extended edition already offers hex, freeze and boost in turn, with no wait for a
// later level.
TEST(SlotsCleanUp, TheSkillUnlockOfferedFollowsTheLockedSkillsAndTheLevel) {
    struct Case {
        int levelIndex;
        bool extended;
        std::vector<std::string> unlocked;
        std::string offered;
    } cases[] = {
        {7, false, {}, "unlock_zap"},
        {15, false, {"zap"}, ""},
        {16, false, {"zap"}, "unlock_freeze"},
        {25, false, {"zap", "freeze"}, ""},
        {26, false, {"zap", "freeze"}, "unlock_boost"},
        {26, false, {"zap", "freeze", "boost"}, ""},
        {7, true, {"zap"}, "unlock_hex"},
        {7, true, {"zap", "hex", "totem"}, "unlock_freeze"},
        {7, true, {"zap", "hex", "totem", "freeze"}, "unlock_boost"},
        {7, true, {"zap", "hex", "totem", "freeze", "boost"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << (c.extended ? " extended" : "")
                                        << " offered '" << c.offered << "'");
        Shop h(c.levelIndex, 0, c.extended ? 6 : 3, c.extended);
        for (const std::string& skill : c.unlocked)
            h.ctx.store->SetInt(skill + "_count", 1);
        auto unlock = [](const std::string& skill) {
            return MakeOffer<SkillUnlockOffer>("unlock_" + skill, skill + "_count", 3, 0);
        };
        h.generator->zapUnlock = unlock("zap");
        h.generator->hexUnlock = unlock("hex");
        h.generator->totemUnlock = unlock("totem");
        h.generator->boostUnlock = unlock("boost");
        h.generator->freezeUnlock = unlock("freeze");
        h.generator->CleanUp();
        EXPECT_EQ(h.generator->m_selectedUnlockOffer ? h.generator->m_selectedUnlockOffer->AssetName() : "",
                  c.offered);
    }
}

// The level index is 7, where the shop would open, so the refusal has to come from generation.
// Three reels need two unlocked singles and a pack; the ordinary shop picks three offers, so a
// fourth reel has none.
TEST(SlotsGenerate, RefusesToOpenWhenThePoolsOrTheReelsFallShort) {
    struct Case {
        const char* what;
        int singles; // single offers with an existing key
        bool pack;
        int reels;
    } cases[] = {{"one single offer", 1, true, 3},
                 {"no single offer", 0, true, 3},
                 {"no pack", 2, false, 3},
                 {"four reels for three offers", 2, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop h(7, 0, c.reels);
        StockEnough(h);
        // Shrinks StockEnough's two singles to the case's number: 1 keeps uses_zap, 0 keeps
        // neither. More than two would add null offers.
        h.generator->simpleOffers.resize(static_cast<std::size_t>(c.singles));
        // A locked one is cleaned away and does not count.
        h.generator->simpleOffers.push_back(MakeOffer("uses_hex", "hex_count", 1, 100));
        if (!c.pack) h.generator->megaPackOffers.clear();
        EXPECT_FALSE(h.shop->WillBeShown());
        EXPECT_TRUE(h.ctx.log.Contains("the shop does not open"));
        for (const auto& reel : h.reels)
            EXPECT_FALSE(reel[1]->Sellable());
    }
}

// The pools are full and the reels suffice here; the refusal comes later, when the pack is to be
// laid out on its card. All four items use an unlocked key so that clean-up keeps the pack.
TEST(SlotsGenerate, RefusesToOpenWhenAMiddleCardHasNoLayoutForItsOffer) {
    Shop h(7, 0);
    StockEnough(h);
    // A pack of four: no card has a block named "Block4".
    h.generator->megaPackOffers = {
        MakePack("four", {MakeOffer("a", "zap_count", 1, 0), MakeOffer("b", "zap_count", 1, 0),
                          MakeOffer("c", "zap_count", 1, 0), MakeOffer("d", "zap_count", 1, 0)})};
    EXPECT_FALSE(h.shop->WillBeShown());
    EXPECT_TRUE(h.ctx.log.Contains("no a block named \"Block4\""));
}

// Three of the four singles are unlocked and both packs survive clean-up at index 11, so there is
// a choice of singles and of packs. uses_meteor has no stored key and must not turn up, even on a
// card that just scrolls past.
TEST(SlotsGenerate, AFixedSeedPicksTheSameOffersForTheSameReelsAndCards) {
    auto run = [](std::uint64_t seed) {
        Shop h(11, 0, 3, false, seed);
        h.ctx.store->SetInt("zap_count", 2);
        h.ctx.store->SetInt("hex_count", 2);
        h.ctx.store->SetInt("freeze_count", 2);
        h.generator->simpleOffers = {MakeOffer("uses_zap", "zap_count", 1, 100),
                                     MakeOffer("uses_hex", "hex_count", 1, 150),
                                     MakeOffer("uses_freeze", "freeze_count", 1, 120),
                                     MakeOffer("uses_meteor", "meteor_count", 1, 120)};
        h.generator->megaPackOffers = {MakePack("pack_a", {MakeOffer("zap_item", "zap_count", 2, 0),
                                                           MakeOffer<MoneyOffer>("coins", "money", 100, 0)}),
                                       MakePack("pack_b", {MakeOffer("hex_item", "hex_count", 2, 0),
                                                           MakeOffer("freeze_item", "freeze_count", 2, 0),
                                                           MakeOffer<MoneyOffer>("coins", "money", 100, 0)})};
        EXPECT_TRUE(h.shop->WillBeShown());
        const auto middle = Names(h.generator->MiddleOffers());
        EXPECT_EQ(middle.size(), 3u);
        EXPECT_NE(middle[0], middle[1]) << "the second card is drawn without the first";
        EXPECT_TRUE(middle[2] == "pack_a" || middle[2] == "pack_b") << "the third reel sells a pack";
        for (std::size_t r = 0; r < h.reels.size(); ++r) {
            // The middle card shows the reel's offer (its own copy) and sells it; the others scroll past.
            const OfferCard& card = *h.reels[r][1];
            EXPECT_EQ(card.ShownOffer()->AssetName(), middle[r]);
            EXPECT_NE(card.ShownOffer(), h.generator->MiddleOffers()[r]);
            EXPECT_TRUE(card.Sellable());
            EXPECT_FALSE(h.reels[r][0]->Sellable());
            EXPECT_FALSE(h.reels[r][2]->Sellable());
            EXPECT_NE(h.reels[r][0]->ShownOffer()->AssetName(), "uses_meteor")
                << "locked offers are never shown";
        }
        return middle;
    };
    // Two separate shops with one seed must agree, which holds as long as every draw comes from
    // the scenario's seed in a fixed order.
    EXPECT_EQ(run(3), run(3));
    // Two different singles of three and one of two packs make 3 * 2 * 2 = 12 possible results.
    // Twelve seeds need not hit them all, so more than two different ones is enough.
    std::set<std::vector<std::string>> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        seen.insert(run(seed));
    EXPECT_GT(seen.size(), 2u) << "the seed decides the offers";
}

// The seeds 1 to 40 are fixed, so the count repeats from run to run. The wide bounds, 13 to 37,
// leave room for a change in the order of draws.
TEST(SlotsGenerate, TheLockedZapIsOfferedOnTheSecondReelSevenTimesInEleven) {
    int offered = 0;
    constexpr int Runs = 40;
    for (std::uint64_t seed = 1; seed <= Runs; ++seed) {
        Shop h(7, 0, 3, false, seed);
        StockEnough(h);
        // The key must differ from zap_count: StockEnough stores that one, and an unlock whose key
        // exists is taken as already owned and not offered.
        h.generator->zapUnlock = MakeOffer<SkillUnlockOffer>("unlock_zap", "zap_unlocked_count", 3, 0);
        ASSERT_TRUE(h.shop->WillBeShown());
        const auto middle = Names(h.generator->MiddleOffers());
        EXPECT_NE(middle[0], "unlock_zap");
        EXPECT_NE(middle[2], "unlock_zap");
        if (middle[1] == "unlock_zap") ++offered;
    }
    // 7 in 11 of 40 is about 25; far from none and from all.
    EXPECT_GT(offered, 12);
    EXPECT_LT(offered, 38);
}

// Opening spins once: the end height goes from -840 to -630, and half a step more brings the strip
// to rest at -420, its starting place. The direct second call raises the height by 210 again, to
// -420, so it depends on how often Animate has run.
TEST(SlotsAnimate, TheEndHeightGrowsAtEverySpinAndTheMiddleCardsAppear) {
    Shop h(7, 0);
    StockEnough(h);
    ASSERT_TRUE(h.Open());
    EXPECT_FLOAT_EQ(h.generator->slotMaxY, -1.5f * Step);
    ASSERT_TRUE(h.WaitForButtons());
    // The strip settles half a step beyond: the middle card is where it started, the others are gone.
    EXPECT_NEAR(h.generator->slots[0].Line()->LocalPosition().y, -Step, 0.01f);
    EXPECT_FALSE(h.reels[0][0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(h.reels[0][1]->GetGameObject().ActiveSelf());
    h.generator->Animate();
    EXPECT_FLOAT_EQ(h.generator->slotMaxY, -Step);
}

// Reels count from 0: 3 is for the weapon upgrade, 4 for the new weapon and 5 for the skill
// upgrade. None of these has its own offer here, so the substitutes are what is checked.
TEST(SlotsGenerate, TheExtendedEditionFillsSixReelsAndPlacesTheSkillUnlockOnce) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Shop h(7, 0, 6, /*extended=*/true, seed);
        StockEnough(h);
        // StockEnough stores zap_count, so this unlock counts as owned and the choice passes on to
        // hex.
        h.generator->zapUnlock = MakeOffer<SkillUnlockOffer>("unlock_zap", "zap_count", 3, 0);
        h.generator->hexUnlock = MakeOffer<SkillUnlockOffer>("unlock_hex", "hex_count", 3, 0);
        ASSERT_TRUE(h.shop->WillBeShown());
        const auto middle = Names(h.generator->MiddleOffers());
        ASSERT_EQ(middle.size(), 6u);
        // No skill upgrade to sell: the hex unlock (zap is unlocked) takes the skill-upgrade reel and
        // never the second; no weapon bar: a single offer stands for the weapon upgrade and a pack for
        // the new weapon.
        EXPECT_EQ(middle[5], "unlock_hex");
        EXPECT_NE(middle[1], "unlock_hex");
        EXPECT_TRUE(middle[3] == "uses_zap" || middle[3] == "uses_zap_more") << middle[3];
        EXPECT_EQ(middle[4], "pack_coins");
        for (const auto& reel : h.reels)
            EXPECT_TRUE(reel[1]->Sellable());
    }
}

// Opening the content succeeds with the bad files in it; they are refused when each one is loaded.
// A refusal gives a null value and an error naming both the rule and the asset, so the faulty file
// can be found.
TEST(OfferContent, ANegativeCountOrPriceIsRefusedWithItsName) {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Base::RegisterGameTypes(s.Ctx().types);
    folder.Write("data/bad_count.json",
                 R"({"type": "SimpleOffer", "fields": {"Count": -2, "KeyName": "zap_count"}})");
    folder.Write("data/bad_price.json", R"({"type": "MoneyOffer", "fields": {"Count": 5, "Price": -100}})");
    // The key band is valid and the value band runs from 4 down to 2, so the values have to be
    // checked as well as the keys.
    folder.Write("data/bad_band.json", R"({"type": "SimpleOffer", "fields": {"counts": {
        "keys": [{"min": 1, "max": 10}], "values": [{"min": 4, "max": 2}]}}})");
    folder.Write("data/empty_pack.json", R"({"type": "PackOffer", "fields": {"offers": []}})");
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    for (const auto& [id, words] :
         {std::pair{"data/bad_count", "Count may not be negative"},
          std::pair{"data/bad_price", "Price may not be negative"},
          std::pair{"data/bad_band", "0 <= min <= max"}, std::pair{"data/empty_pack", "at least one item"}}) {
        SCOPED_TRACE(id);
        const auto loaded = s.Ctx().content.LoadData(id);
        EXPECT_EQ(loaded.value, nullptr);
        EXPECT_NE(loaded.error.find(words), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(id), std::string::npos) << loaded.error;
    }
}

} // namespace
} // namespace ShopTest
