/*
 * Binds an offer's data fields by name, rejects negative amounts and cuts the skill name out of a
 * count key.
 */
#include "game/ui/shop/Offer.h"

namespace UI::MiniShop {

void Offer::Fields(Engine::FieldTable<Offer>& t) {
    t.Field("Count", &Offer::Count)
        .Field("Price", &Offer::Price)
        .Field("Icon", &Offer::Icon)
        .Field("Name", &Offer::Name)
        .Field("Color", &Offer::Color)
        .Field("ColorFrame", &Offer::ColorFrame)
        .Field("KeyName", &Offer::KeyName);
}

void Offer::CheckAmounts(const Offer& offer, Engine::ContentReader& reader) {
    if (offer.Count < 0)
        reader.Fail("an offer's Count may not be negative (it is " + std::to_string(offer.Count) + ")");
    if (offer.Price < 0)
        reader.Fail("an offer's Price may not be negative (it is " + std::to_string(offer.Price) + ")");
}

// "zap_count" gives "zap". A key without an underscore comes back whole, since find returns npos,
// and an empty key gives an empty name.
std::string Offer::SkillOfKey() const {
    return KeyName.substr(0, KeyName.find('_'));
}

} // namespace UI::MiniShop
