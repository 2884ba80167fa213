#pragma once

#include "game/ui/shop/Offer.h"

#include <string>

namespace UI::MiniShop {

// One free upgrade step of an unlocked weapon, sold for an ad.
class UpgradeWeaponOffer : public Offer {
public:
    std::string selectedPrefix;
    Engine::Color cardBackground = Engine::Color::White();
    Engine::Color regularFrame = Engine::Color::White();
    Engine::Color epicFrame = Engine::Color::White();
    bool isEpicLevel = false;

    // Picks at random one unlocked weapon of the bar below its maximum level; false when there is none.
    bool Prepare(Engine::Context& ctx);
    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<UpgradeWeaponOffer>(*this); }

    static void Fields(Engine::FieldTable<UpgradeWeaponOffer>& t) {
        t.Inherit<Offer>()
            .Field("cardBackground", &UpgradeWeaponOffer::cardBackground)
            .Field("regularFrame", &UpgradeWeaponOffer::regularFrame)
            .Field("epicFrame", &UpgradeWeaponOffer::epicFrame)
            .Check(&Offer::CheckAmounts);
    }
};

} // namespace UI::MiniShop
