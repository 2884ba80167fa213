#pragma once

#include "game/ui/shop/Offer.h"

namespace UI::MiniShop {

// Unlocks a skill: writes Count under KeyName, the skill's count key, whose presence unlocks it.
class SkillUnlockOffer : public Offer {
public:
    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<SkillUnlockOffer>(*this); }

    static void Fields(Engine::FieldTable<SkillUnlockOffer>& t) {
        t.Inherit<Offer>().Check(&Offer::CheckAmounts);
    }
};

} // namespace UI::MiniShop
