#pragma once

#include "game/ui/shop/Offer.h"

#include <string>

namespace UI::MiniShop {

// One upgrade level of a skill, sold for an ad.
class SkillUpgradeOffer : public Offer {
public:
    std::string skillName;

    // The skill's button exists, its skill is unlocked and can be upgraded; then Icon becomes its
    // next upgrade icon.
    bool IsUpgradeAvailable();
    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<SkillUpgradeOffer>(*this); }

    static void Fields(Engine::FieldTable<SkillUpgradeOffer>& t) {
        t.Inherit<Offer>().Field("skillName", &SkillUpgradeOffer::skillName).Check(&Offer::CheckAmounts);
    }
};

} // namespace UI::MiniShop
