#pragma once

#include "game/ui/shop/Offer.h"

#include <string>

namespace UI::MiniShop {

// A locked weapon unlocked at once (and moved to the end of the unlocked ones), sold for an ad.
class NewWeaponOffer : public Offer {
public:
    std::string selectedPrefix;
    Engine::Color cardBackground = Engine::Color::White();

    // Picks uniformly among the first four hard-locked weapons (all of them when fewer); with none
    // the offer is left as it was.
    void Prepare(Engine::Context& ctx);
    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<NewWeaponOffer>(*this); }

    static void Fields(Engine::FieldTable<NewWeaponOffer>& t) {
        t.Inherit<Offer>()
            .Field("cardBackground", &NewWeaponOffer::cardBackground)
            .Check(&Offer::CheckAmounts);
    }
};

} // namespace UI::MiniShop
