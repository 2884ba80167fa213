/*
 * Registers the shop's scene components and its offer assets by name, so the type registry can
 * make each of them.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/shop/MiniShop.h"
#include "game/ui/shop/MoneyOffer.h"
#include "game/ui/shop/NewWeaponOffer.h"
#include "game/ui/shop/OfferCard.h"
#include "game/ui/shop/PackOffer.h"
#include "game/ui/shop/SimpleOffer.h"
#include "game/ui/shop/SkillUnlockOffer.h"
#include "game/ui/shop/SkillUpgradeOffer.h"
#include "game/ui/shop/SlotsGenerator.h"
#include "game/ui/shop/UpgradeWeaponOffer.h"

namespace UI::MiniShop {

// The mini shop, its reels and cards, and the offer assets (Offer itself is only their base).
void RegisterShopTypes(Engine::TypeRegistry& types) {
    types.AddComponent<MiniShop>("MiniShop");
    types.AddComponent<SlotsGenerator>("SlotsGenerator");
    types.AddComponent<OfferCard>("OfferCard");
    // Offers go in as data assets, not components. A new kind of offer needs an entry here and a
    // Clone that returns its own type, since cards and reels work on copies.
    types.AddDataAsset<SimpleOffer>("SimpleOffer");
    types.AddDataAsset<MoneyOffer>("MoneyOffer");
    types.AddDataAsset<PackOffer>("PackOffer");
    types.AddDataAsset<SkillUnlockOffer>("SkillUnlockOffer");
    types.AddDataAsset<SkillUpgradeOffer>("SkillUpgradeOffer");
    types.AddDataAsset<UpgradeWeaponOffer>("UpgradeWeaponOffer");
    types.AddDataAsset<NewWeaponOffer>("NewWeaponOffer");
}

} // namespace UI::MiniShop
