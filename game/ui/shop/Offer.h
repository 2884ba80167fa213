#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Context;
}

namespace UI::MiniShop {

// How a card sells its offer: for coins (the coin button) or for a watched rewarded ad.
enum class PaymentPath { Coins, Ad };

// What the shop sells on one card: an editor-authored data asset. The generator and every card work on
// private copies (Clone), so nothing changed for one shop reaches the stored asset or another card.
class Offer : public Engine::DataAsset {
public:
    // How many units the offer gives (skill uses, money, or the count written by an unlock).
    int Count = 0;
    // The money price.
    int Price = 0;
    // The sprite id on the card.
    std::string Icon;
    // The card's title (the asset's own name, for logs, is AssetName()).
    std::string Name;
    Engine::Color Color = Engine::Color::White();
    Engine::Color ColorFrame = Engine::Color::White();
    // The preferences key the purchase writes; for skill offers a count key such as "zap_count",
    // whose part before the first "_" names the skill.
    std::string KeyName;

    // Grants the offer. On the coin path nothing is granted unless the price was really paid; the ad
    // path never charges. True when granted.
    virtual bool ProcessBuy(Engine::Context& ctx, PaymentPath path) = 0;
    virtual std::shared_ptr<Offer> Clone() const = 0;

    const std::string& AssetName() const { return Engine::DataAsset::Name(); }
    // The skill that KeyName names: its part before the first "_".
    std::string SkillOfKey() const;

    static void Fields(Engine::FieldTable<Offer>& t);
    // Counts and prices are never negative: a negative price would pay the player for buying.
    static void CheckAmounts(const Offer& offer, Engine::ContentReader& reader);

protected:
    Offer() = default;
    Offer(const Offer&) = default;
    Offer& operator=(const Offer&) = default;
};

} // namespace UI::MiniShop
