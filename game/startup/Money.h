#pragma once

#include "engine/events/EventList.h"

#include <string>

namespace Engine {
class Context;
}

namespace LevelsData {

// The soft currency. Created by the level loader at start-up; every change of the balance is saved
// and reported to analytics with its source, except SetMoneyDirty (the cheat panel) and the
// MoneyAmount setter, which neither saves nor reports.
class Money {
public:
    static constexpr const char* MoneySpentBuyOffer = "money_BuySpinOffer";
    static constexpr const char* MoneySpentBuyWeaponUpgrade = "money_BuyWeaponUpgrade";
    static constexpr const char* MoneyEarnSpinOffer = "money_EarnSpinOffer";
    static constexpr const char* MoneyEarnCheat = "money_EarnCheat";
    static constexpr const char* MoneyEarnRewardedMoney = "money_EarnRewardedMoney";
    static constexpr const char* MoneyEarnBonusLevel = "money_EarnRewardedBonusLevel";
    static constexpr const char* MoneyEarnLevelPrize = "money_EarnLevelPrize";
    static constexpr const char* MoneyEarnLevelDoublePrize = "money_EarnLevelDoublePrize";
    static constexpr const char* MoneyEarnRewardedDonation = "money_EarnRewardedDonation";

    // A new player starts with 30 coins: an absent "money" is written as 30 (and saved) first.
    explicit Money(Engine::Context& context);

    int MoneyAmount() const { return _money; }
    void SetMoneyAmount(int value) { _money = value; }

    // False, changing nothing, when the balance is below `amount`.
    bool SpentMoney(int amount, const std::string& source);
    // No bound and no sign check: a negative amount lowers the balance.
    void EarnMoney(int amount, const std::string& source);
    void SetMoneyDirty(int money);

    Engine::EventList<> OnMoneyChangeEvent;

private:
    Engine::Context& context;
    int _money = 0;
};

} // namespace LevelsData
