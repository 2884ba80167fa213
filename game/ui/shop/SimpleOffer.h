#pragma once

#include "game/ui/shop/LevelRangeIntDictionary.h"
#include "game/ui/shop/Offer.h"

namespace UI::MiniShop {

// Skill uses: adds Count to the int under KeyName.
class SimpleOffer : public Offer {
public:
    // Counts by level number, used with the extended edition.
    LevelRangeIntDictionary counts;
    int BasePrice = 0;

    // For a level number (level index + 1): with the extended edition the first band of `counts`
    // holding the level draws Count (none: Count stays); then Price = Count × BasePrice, always.
    void Generate(Engine::Context& ctx, int level);

    bool ProcessBuy(Engine::Context& ctx, PaymentPath path) override;
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<SimpleOffer>(*this); }

    static void Fields(Engine::FieldTable<SimpleOffer>& t);
    // Amounts not negative and every band of counts with 0 <= min <= max.
    static void CheckSimple(const SimpleOffer& offer, Engine::ContentReader& reader);

protected:
    // Takes the price on the coin path (nothing to take when it is 0); false when refused.
    bool Pay(Engine::Context& ctx, PaymentPath path) const;
};

} // namespace UI::MiniShop
