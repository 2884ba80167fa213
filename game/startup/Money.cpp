/*
 * Keeps a currency balance in memory, loaded once from the store in the constructor. Spending and
 * earning follow one path: report the amount with the balance as it was before, update it, call
 * the listeners, then save. A listener therefore sees the new balance before it has been stored.
 */
#include "game/startup/Money.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/SavedProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace LevelsData {

namespace {
// A balance past the int range stays at its end instead of wrapping to the other one.
int Saturated(std::int64_t balance) {
    return static_cast<int>(
        std::clamp<std::int64_t>(balance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

Money::Money(Engine::Context& context) : context(context) {
    SavedProgress saved(*context.store);
    if (!saved.HasMoney()) saved.SaveMoney(30);
    _money = saved.Money();
}

bool Money::SpentMoney(int amount, const std::string& source) {
    if (_money < amount) return false;
    ZorvikBridge::ZorvikBridge::TrackSoftOutcome(amount, _money, source);
    _money = Saturated(static_cast<std::int64_t>(_money) - amount);
    OnMoneyChangeEvent.Invoke();
    SavedProgress(*context.store).SaveMoney(_money);
    return true;
}

void Money::EarnMoney(int amount, const std::string& source) {
    ZorvikBridge::ZorvikBridge::TrackSoftIncome(amount, _money, source);
    // The sum is taken in 64 bits because int overflow is undefined: 2147483640 + 10 becomes
    // 2147483650 and is stored as 2147483647.
    _money = Saturated(static_cast<std::int64_t>(_money) + amount);
    OnMoneyChangeEvent.Invoke();
    SavedProgress(*context.store).SaveMoney(_money);
}

// Saves before calling the listeners, the reverse of the order above.
void Money::SetMoneyDirty(int money) {
    _money = money;
    SavedProgress(*context.store).SaveMoney(_money);
    OnMoneyChangeEvent.Invoke();
}

} // namespace LevelsData
