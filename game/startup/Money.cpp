/*
 * Holds the balance in memory, writes each change to the saved progress and notifies listeners.
 */
#include "game/startup/Money.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/SavedProgress.h"

namespace LevelsData {

Money::Money(Engine::Context& context) : context(context) {
    SavedProgress saved(*context.store);
    // Grants 30 only when no balance is stored.
    if (!saved.HasMoney()) saved.SaveMoney(30);
    _money = saved.Money();
}

bool Money::SpentMoney(int amount, const std::string& source) {
    // A refusal changes nothing; spending the exact balance is allowed and leaves 0.
    if (_money < amount) return false;
    // Tracking comes first, so it receives the balance before the change.
    ZorvikBridge::ZorvikBridge::TrackSoftOutcome(amount, _money, source);
    _money -= amount;
    OnMoneyChangeEvent.Invoke();
    SavedProgress(*context.store).SaveMoney(_money);
    return true;
}

void Money::EarnMoney(int amount, const std::string& source) {
    ZorvikBridge::ZorvikBridge::TrackSoftIncome(amount, _money, source);
    _money += amount;
    OnMoneyChangeEvent.Invoke();
    SavedProgress(*context.store).SaveMoney(_money);
}

// Bypasses tracking, and saves before listeners run.
void Money::SetMoneyDirty(int money) {
    _money = money;
    SavedProgress(*context.store).SaveMoney(_money);
    OnMoneyChangeEvent.Invoke();
}

} // namespace LevelsData
