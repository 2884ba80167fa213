#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/NewWeaponOffer.h"
#include "game/ui/shop/PackOffer.h"
#include "game/ui/shop/SimpleOffer.h"
#include "game/ui/shop/SkillUnlockOffer.h"
#include "game/ui/shop/SkillUpgradeOffer.h"
#include "game/ui/shop/SlotsLine.h"
#include "game/ui/shop/UpgradeWeaponOffer.h"

#include <memory>
#include <vector>

namespace UI::MiniShop {

class OfferCard;

// The shop's slot machine: picks the offers of this level from the pools and spins the reels. Every
// reel's card at index 1 is its offer (the middle card); the other cards are random fillers that
// scroll past and cannot be bought. All draws use the engine's shared random generator (the filler
// shuffle its shuffling one), so a seeded run picks the same offers.
//
// The pools are cleaned for the level first (CleanUp): entries become private copies, offers of
// skills still locked are removed, counts and prices follow the level.
class SlotsGenerator : public Engine::Component {
public:
    // The most reels: three middle offers, six with the extended edition.
    static constexpr int BaseReels = 3;
    static constexpr int ExtendedReels = 6;

    // The reels, top to bottom.
    std::vector<SlotsLine> slots;
    // The strip's travel unit (local height).
    float slotMoveStep = 0.0f;
    // The strip's local height at the end of the spin; grows by half a step at every spin.
    float slotMaxY = 0.0f;
    std::vector<std::shared_ptr<SimpleOffer>> simpleOffers;
    std::vector<std::shared_ptr<PackOffer>> megaPackOffers;
    std::vector<std::shared_ptr<SkillUpgradeOffer>> skillUpgradeOffers;
    std::shared_ptr<SkillUnlockOffer> zapUnlock;
    std::shared_ptr<SkillUnlockOffer> hexUnlock;
    std::shared_ptr<SkillUnlockOffer> totemUnlock;
    std::shared_ptr<SkillUnlockOffer> boostUnlock;
    std::shared_ptr<SkillUnlockOffer> freezeUnlock;
    std::shared_ptr<NewWeaponOffer> weaponUnlockOffer;
    std::shared_ptr<UpgradeWeaponOffer> weaponUpgradeOffer;
    // The middle offers picked by the last generation.
    std::shared_ptr<Offer> m_firstCard;
    std::shared_ptr<Offer> m_secondCard;
    std::shared_ptr<Offer> m_packOffer;
    std::shared_ptr<Offer> m_weaponUpgradeOffer;
    std::shared_ptr<Offer> m_newWeaponOffer;
    std::shared_ptr<Offer> m_skillUpgradeOffer;
    // The skill unlock that may be offered this time, or null.
    std::shared_ptr<SkillUnlockOffer> m_selectedUnlockOffer;
    // Seconds of the settling move after the spin, and of the stagger between reels.
    float slotsFinalSpinTime = 0.3f;
    float slotsSpinSwitchMicroDelay = 0.1f;
    // The middle cards, shown when the reels stop (each reel's card 1 when empty).
    std::vector<Engine::Handle<OfferCard>> cards;

    // Cleans the pools, picks the offers and sets up every card of every reel. False (logged, nothing
    // to sell) when the pools leave fewer than two single offers or no pack, or when the reels do not
    // fit: more reels than middle offers, a reel without a strip or a middle card, a middle card
    // without a layout for its offer.
    bool Generate();
    // Spins the reels; when they stop the middle cards show their buttons.
    void Animate();
    void ShowOther();
    // Destroys every card of every reel.
    void RemoveAllOnClose();
    // The clean-up of the pools for the current level (see the class comment).
    void CleanUp();

    // The middle offers in reel order, as the last generation picked them.
    std::vector<std::shared_ptr<Offer>> MiddleOffers() const;

    static void Fields(Engine::FieldTable<SlotsGenerator>& t);

private:
    void Sound(const char* event);
    std::vector<OfferCard*> MiddleCards() const;
    bool _unlockPlaced = false;
};

} // namespace UI::MiniShop
