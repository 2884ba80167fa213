#pragma once

#include "game/ui/shop/SimpleOffer.h"

#include <vector>

namespace UI::MiniShop {

// Several single offers sold together (for a rewarded ad): each item's purchase in array order.
class PackOffer : public Offer {
public:
    std::vector<std::shared_ptr<SimpleOffer>> offers;

    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    // A deep copy: every item is copied too, so a card's pack never shares an item with another.
    std::shared_ptr<Offer> Clone() const override;

    static void Fields(Engine::FieldTable<PackOffer>& t);
};

} // namespace UI::MiniShop
