/*
 * Sells, copies and checks a pack by passing each job on to its items.
 */
#include "game/ui/shop/PackOffer.h"

namespace UI::MiniShop {

void PackOffer::Fields(Engine::FieldTable<PackOffer>& t) {
    t.Inherit<Offer>()
        .Field("offers", &PackOffer::offers)
        .Check([](const PackOffer& o, Engine::ContentReader& r) {
            CheckAmounts(o, r);
            if (o.offers.empty()) r.Fail("a pack offer needs at least one item in \"offers\"");
            for (const auto& item : o.offers)
                if (!item) r.Fail("a pack offer's items must all be set");
        });
}

std::shared_ptr<Offer> PackOffer::Clone() const {
    auto copy = std::make_shared<PackOffer>(*this);
    // Copying the vector copied only the pointers, so both packs share their items until this loop
    // replaces each one.
    for (auto& item : copy->offers)
        if (item) item = std::static_pointer_cast<SimpleOffer>(item->Clone());
    return copy;
}

bool PackOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    bool granted = false;
    for (const auto& item : offers)
        if (item && item->ProcessBuy(ctx, path)) granted = true;
    // True when at least one item was granted; a refused item neither stops nor undoes the others.
    return granted;
}

} // namespace UI::MiniShop
