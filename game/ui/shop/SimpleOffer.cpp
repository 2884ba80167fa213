/*
 * Turns a level number into a count and a price, then sells that count for that price. Generate
 * sets Count and Price; ProcessBuy has Pay take the price first and writes the store only
 * afterwards, so a refused payment leaves the stored count as it was.
 */
#include "game/ui/shop/SimpleOffer.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace UI::MiniShop {

void SimpleOffer::Fields(Engine::FieldTable<SimpleOffer>& t) {
    t.Inherit<Offer>()
        .Field("counts", &SimpleOffer::counts)
        .Field("BasePrice", &SimpleOffer::BasePrice)
        .Check(&SimpleOffer::CheckSimple);
}

void SimpleOffer::CheckSimple(const SimpleOffer& o, Engine::ContentReader& r) {
    CheckAmounts(o, r);
    if (o.BasePrice < 0) r.Fail("an offer's BasePrice may not be negative");
    for (const auto& [range, drawn] : o.counts) {
        if (drawn.min < 0 || drawn.max < drawn.min)
            r.Fail("an offer's counts need 0 <= min <= max (a band gives " + std::to_string(drawn.min) +
                   " to " + std::to_string(drawn.max) + ")");
    }
}

void SimpleOffer::Generate(Engine::Context& ctx, int level) {
    if (ZorvikBridge::ZorvikBridge::ExtendedEdition()) {
        for (const auto& [range, drawn] : counts) {
            if (!range.InRange(level)) continue;
            Count = drawn.Get(ctx.random);
            // Where bands overlap, their order in `counts` decides, and stopping here keeps it to
            // one draw.
            break;
        }
    }
    // Wide product, saturated: an authored base price times a drawn count stays an int.
    const std::int64_t price = static_cast<std::int64_t>(Count) * BasePrice;
    // A Count of 3 at a BasePrice of 200 costs 600; a negative product becomes 0.
    Price = static_cast<int>(std::clamp<std::int64_t>(price, 0, INT_MAX));
}

bool SimpleOffer::Pay(Engine::Context& ctx, PaymentPath path) const {
    (void)ctx;
    // Tested before the loader is looked up, so a free item is granted even when there is no
    // loader.
    if (path == PaymentPath::Ad || Price <= 0) return true;
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader && loader->Money().SpentMoney(Price, LevelsData::Money::MoneySpentBuyOffer);
}

bool SimpleOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    if (!Pay(ctx, path)) return false;
    // A missing key reads as 0, so a first purchase stores Count itself. The wide sum stops at
    // INT_MAX instead of overflowing.
    const std::int64_t total = static_cast<std::int64_t>(ctx.store->GetInt(KeyName, 0)) + Count;
    ctx.store->SetInt(KeyName, static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX)));
    return true;
}

} // namespace UI::MiniShop
