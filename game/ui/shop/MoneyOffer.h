#pragma once

#include "game/ui/shop/SimpleOffer.h"

namespace UI::MiniShop {

// Money: Count coins, from the source "money_EarnSpinOffer". Sold for coins it costs its price first,
// so it is never free money.
class MoneyOffer : public SimpleOffer {
public:
    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<MoneyOffer>(*this); }

    static void Fields(Engine::FieldTable<MoneyOffer>& t) {
        t.Inherit<SimpleOffer>().Check(&SimpleOffer::CheckSimple);
    }
};

} // namespace UI::MiniShop
