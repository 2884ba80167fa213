// Checks the currencies: a new player's 30 coins, spending and earning with their analytics and
// events, the silent setter and cheat path, and that stars reach the disk only with the next save.
#include "GameScenario.h"
#include "game/startup/Money.h"
#include "game/startup/Stars.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

using LevelsData::Money;
using LevelsData::Stars;

// The starting 30 is in the store as soon as the constructor returns, with no earning or spending
// needed to put it there.
TEST(Money, NewPlayerStartsWithThirtySaved) {
    Testing::GameScenario s;
    Money money(s.Ctx());
    EXPECT_EQ(money.MoneyAmount(), 30);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), 30);
    // The key is changed behind the first object's back, so a second Money is built to read it. It
    // must report 75: the starting amount never replaces a balance already stored.
    s.Ctx().store->SetInt("money", 75);
    EXPECT_EQ(Money(s.Ctx()).MoneyAmount(), 75);
}

TEST(Money, SpendingExactlyTheBalanceSucceedsOneMoreFailsSilently) {
    Testing::GameScenario s;
    Money money(s.Ctx());
    int events = 0;
    money.OnMoneyChangeEvent.AddListener([&] { ++events; });
    // Counted after construction, so that lines reported during setup do not count against the
    // refused purchase.
    const std::size_t lines = s.Sdk().AnalyticsLines().size();
    // 31 is one coin more than the balance of 30. A refusal returns false and leaves no trace: no
    // analytics line and no event.
    EXPECT_FALSE(money.SpentMoney(31, Money::MoneySpentBuyWeaponUpgrade));
    EXPECT_EQ(s.Sdk().AnalyticsLines().size(), lines);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(money.SpentMoney(30, Money::MoneySpentBuyWeaponUpgrade));
    EXPECT_EQ(money.MoneyAmount(), 0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), 0);
    // Only the newest line is searched, so the purchase has to be the last thing reported.
    const std::string& line = s.Sdk().AnalyticsLines().back();
    EXPECT_NE(line.find("\"amount\":30"), std::string::npos) << line;
    // The balance is already 0 here, so 30 proves that the total is taken before the subtraction.
    EXPECT_NE(line.find("\"totalBefore\":30"), std::string::npos) << line;
    EXPECT_NE(line.find("money_BuyWeaponUpgrade"), std::string::npos) << line;
    EXPECT_TRUE(s.Ctx().log.Contains("[Zorvik] Tracking soft currency outcome in amount of 30 from source: "
                                     "money_BuyWeaponUpgrade. Total amount "
                                     "before is 30"));
}

TEST(Money, EarningReportsTheBalanceBeforeAndTakesNegativeAmounts) {
    Testing::GameScenario s;
    Money money(s.Ctx());
    money.EarnMoney(100, Money::MoneyEarnLevelPrize);
    EXPECT_EQ(money.MoneyAmount(), 130);
    EXPECT_TRUE(s.Ctx().log.Contains(
        "income in amount of 100 from source: money_EarnLevelPrize. Total amount before is 30"));
    // 130 - 200 = -70: an earning is not clamped at zero, and the negative balance is stored as it
    // is.
    money.EarnMoney(-200, Money::MoneyEarnLevelPrize);
    EXPECT_EQ(money.MoneyAmount(), -70);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), -70);
}

TEST(Money, DirtySetNotifiesAndSavesWithoutAnalyticsAndTheSetterDoesNeither) {
    Testing::GameScenario s;
    Money money(s.Ctx());
    int events = 0;
    money.OnMoneyChangeEvent.AddListener([&] { ++events; });
    const std::size_t lines = s.Sdk().AnalyticsLines().size();
    money.SetMoneyDirty(999);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), 999);
    // The listener count stays at 1 and the store keeps the 999 of the dirty set, so a caller of
    // this setter must notify and save by other means.
    money.SetMoneyAmount(5);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), 999);
    // Compared once at the end, so it covers both the dirty set and the plain setter.
    EXPECT_EQ(s.Sdk().AnalyticsLines().size(), lines);
}

TEST(Stars, CountIsWrittenButOnlyReachesTheDiskWithTheNextSave) {
    // The process id in the name keeps test processes running side by side out of each other's
    // database.
    const auto dir =
        std::filesystem::temp_directory_path() / ("chestguard-stars-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // Each block has its own scenario, which is destroyed at the closing brace, so the next
        // block reads what is in the file and not what was in memory.
        Testing::GameScenario s;
        // The store is replaced before Stars is built, so that the count is read from and written
        // to the file-backed one.
        s.Ctx().store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", s.Ctx().log);
        Stars stars(s.Ctx());
        EXPECT_EQ(stars.Count(), 0);
        stars.AddStars(3);
        EXPECT_EQ(s.Ctx().store->GetInt("stars"), 3);
        // GetInt already answers 3, yet the change is still pending. Leaving the block without a
        // save drops it, which is why the next block reads 0.
        EXPECT_TRUE(s.Ctx().store->HasPendingChanges());
    }
    {
        Testing::GameScenario s;
        s.Ctx().store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", s.Ctx().log);
        EXPECT_EQ(Stars(s.Ctx()).Count(), 0); // never saved
        Stars stars(s.Ctx());
        stars.SetCount(4);
        LevelsData::Money money(s.Ctx()); // writes "money" and saves: the stars go with it
    }
    {
        Testing::GameScenario s;
        s.Ctx().store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", s.Ctx().log);
        EXPECT_EQ(Stars(s.Ctx()).Count(), 4);
    }
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A balance near the ends of the int range stays at the end instead of wrapping to the other one;
// a stored balance of another type is kept aside, not overwritten by the next change.
TEST(Money, SaturatesAtTheEndsOfTheIntRangeAndKeepsAWrongTypeAside) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    Testing::GameScenario s;
    s.Ctx().store->SetInt("money", Max - 10);
    Money money(s.Ctx());
    // Max - 10 + 100 would pass the end of the range by 90, so the balance stops at Max.
    money.EarnMoney(100, LevelsData::Money::MoneyEarnLevelPrize);
    EXPECT_EQ(money.MoneyAmount(), Max);
    EXPECT_EQ(s.Ctx().store->GetInt("money"), Max);
    // Spending a negative amount adds to the balance, and Min has no positive counterpart in an
    // int. The purchase still succeeds and the balance stays at Max.
    EXPECT_TRUE(money.SpentMoney(Min, LevelsData::Money::MoneySpentBuyOffer));
    EXPECT_EQ(money.MoneyAmount(), Max);
    // Two steps are needed to reach the lower end: Max + Min is -1, and only the second addition,
    // -1 + Min, would fall below Min and has to be held there.
    money.EarnMoney(Min, LevelsData::Money::MoneyEarnCheat);
    money.EarnMoney(Min, LevelsData::Money::MoneyEarnCheat);
    EXPECT_EQ(money.MoneyAmount(), Min);

    Testing::GameScenario t;
    t.Ctx().store->SetString("money", "lots");
    Money fromText(t.Ctx());
    // The key exists, so this is not a new player: the unreadable balance counts as 0 and not as
    // 30.
    EXPECT_EQ(fromText.MoneyAmount(), 0);
    fromText.EarnMoney(5, LevelsData::Money::MoneyEarnLevelPrize);
    // Checked after an earning, because that write is what could destroy the text. The number 0 +
    // 5 = 5 takes over "money" while the text stays under its own key.
    EXPECT_EQ(t.Ctx().store->GetString("money.invalid"), "lots");
    EXPECT_EQ(t.Ctx().store->GetInt("money"), 5);
    EXPECT_TRUE(t.Ctx().log.Contains("preferences: 'money' holds the string \"lots\", not an int"));
}

} // namespace
