#include "game/ui/shop/MoneyOffer.h"

#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"

namespace UI::MiniShop {

bool MoneyOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader) return false;
    // Coins for nothing are not sold: a money offer priced 0 goes for an ad only.
    if (path == PaymentPath::Coins && Price <= 0) return false;
    if (!Pay(ctx, path)) return false;
    loader->Money().EarnMoney(Count, LevelsData::Money::MoneyEarnSpinOffer);
    return true;
}

} // namespace UI::MiniShop
