/*
 * Chooses the offers of one shop visit, fills the reels with cards and spins them. Generate first
 * runs CleanUp, which swaps the authored lists for filtered and adjusted copies and picks a skill
 * unlock. It then draws from those lists, giving each reel's second card a real offer and the
 * other cards disabled fillers. Animate should follow only a successful Generate; when its spin
 * ends, ShowOther reveals the middle cards and hides the rest. RemoveAllOnClose finally destroys
 * the cards.
 */
#include "game/ui/shop/SlotsGenerator.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/shop/MoneyOffer.h"
#include "game/ui/shop/OfferCard.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace UI::MiniShop {

namespace {

using Bridge = ZorvikBridge::ZorvikBridge;

// Level indexes of the clean-up.
constexpr int PacksOfTwoUntil = 27;   // above: packs of two offers are no longer sold
// Tested before the smaller bonus: level 30 still adds 5, level 31 adds 10.
constexpr int PackBonusTenAbove = 30; // above: pack items carry 10 more
constexpr int PackBonusFiveFrom = 21; // 21 to 30: 5 more
constexpr int SinglesGrowFrom = 16;   // from here (without the extended edition) single offers grow
constexpr int FreezeUnlockAbove = 15;
constexpr int BoostUnlockFrom = 26;
constexpr int SingleCountMultiplier = 5;
constexpr int SingleCountCap = 20;
// The skill unlock replaces the second card when a draw in [0, 11) is at least 4: 7 chances in 11.
constexpr int UnlockDrawRange = 11;
constexpr int UnlockDrawAtLeast = 4;
// Start delays wrap at this value: with a delay step of 0.5, reel 3 waits 1.5 and reel 4 starts at
// 0 again.
constexpr float StaggerModulo = 2.0f;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The index, one less than the level number SimpleOffer::Generate takes. Without a loader it is 0,
// which meets none of the level thresholds above.
int LevelIndex() {
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Level() : 0;
}

// Brings a wide result back into 0 to INT_MAX, so the sums and products below can neither wrap nor
// turn negative.
int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX));
}

// The cast is unchecked and relies on Clone returning the offer's own type. An unset offer gives
// nullptr, which the callers skip.
template <typename T> std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& offer) {
    return offer ? std::static_pointer_cast<T>(offer->Clone()) : nullptr;
}

} // namespace

// Besides the data, Animate, ShowOther and RemoveAllOnClose are registered by name, so renaming
// them in C++ alone leaves those names as they are.
void SlotsGenerator::Fields(Engine::FieldTable<SlotsGenerator>& t) {
    t.Field("slots", &SlotsGenerator::slots)
        .Field("slotMoveStep", &SlotsGenerator::slotMoveStep)
        .Field("slotMaxY", &SlotsGenerator::slotMaxY)
        .Field("simpleOffers", &SlotsGenerator::simpleOffers)
        .Field("megaPackOffers", &SlotsGenerator::megaPackOffers)
        .Field("skillUpgradeOffers", &SlotsGenerator::skillUpgradeOffers)
        .Field("zapUnlock", &SlotsGenerator::zapUnlock)
        .Field("hexUnlock", &SlotsGenerator::hexUnlock)
        .Field("totemUnlock", &SlotsGenerator::totemUnlock)
        .Field("boostUnlock", &SlotsGenerator::boostUnlock)
        .Field("freezeUnlock", &SlotsGenerator::freezeUnlock)
        .Field("weaponUnlockOffer", &SlotsGenerator::weaponUnlockOffer)
        .Field("weaponUpgradeOffer", &SlotsGenerator::weaponUpgradeOffer)
        .Field("slotsFinalSpinTime", &SlotsGenerator::slotsFinalSpinTime)
        .Field("slotsSpinSwitchMicroDelay", &SlotsGenerator::slotsSpinSwitchMicroDelay)
        .Field("cards", &SlotsGenerator::cards)
        .Method("Animate", &SlotsGenerator::Animate)
        .Method("ShowOther", &SlotsGenerator::ShowOther)
        .Method("RemoveAllOnClose", &SlotsGenerator::RemoveAllOnClose)
        .Check([](const SlotsGenerator& g, Engine::ContentReader& r) {
            for (const auto& o : g.simpleOffers)
                if (!o) r.Fail("every entry of simpleOffers must be set");
            for (const auto& o : g.megaPackOffers)
                if (!o) r.Fail("every entry of megaPackOffers must be set");
            for (const auto& o : g.skillUpgradeOffers)
                if (!o) r.Fail("every entry of skillUpgradeOffers must be set");
            // This check does not ask for the edition, so it allows the larger limit; Generate
            // applies the one for the edition in use.
            if (g.slots.size() > static_cast<std::size_t>(ExtendedReels))
                r.Fail("the shop has " + std::to_string(g.slots.size()) + " reels; at most " +
                       std::to_string(ExtendedReels) + " have an offer");
        });
}

// Works on copies, so the counts and prices of the authored assets stay as they were. It reads the
// same lists it overwrites, so it belongs to a single generation: another run would start from the
// adjusted copies and add the pack bonus again.
void SlotsGenerator::CleanUp() {
    Engine::Context& ctx = Ctx();
    const bool extended = Bridge::ExtendedEdition();
    const int level = LevelIndex();
    auto& store = *ctx.store;

    if (extended) {
        std::vector<std::shared_ptr<SkillUpgradeOffer>> kept;
        // IsUpgradeAvailable also writes the next icon into the offer, so it is asked of the copy,
        // and the kept copies carry that icon.
        for (const auto& offer : skillUpgradeOffers)
            if (auto copy = CopyOf(offer); copy && copy->IsUpgradeAvailable()) kept.push_back(copy);
        skillUpgradeOffers = std::move(kept);
    }

    std::vector<std::shared_ptr<PackOffer>> packs;
    for (const auto& authored : megaPackOffers) {
        std::shared_ptr<PackOffer> pack = CopyOf(authored); // its items are copies too
        if (!pack) continue;
        // Level 27 still sells a pack of two and level 28 drops it. The size counts unset items
        // too.
        if (level > PacksOfTwoUntil && pack->offers.size() == 2) continue;
        bool keep = true;
        for (const auto& item : pack->offers) {
            if (!item) continue;
            // The bonus is for uses, so money items keep their amount. An item of 3 uses becomes 8
            // at level 25 and 13 at level 35.
            if (!dynamic_cast<MoneyOffer*>(item.get())) {
                if (level > PackBonusTenAbove)
                    item->Count = Saturate(static_cast<std::int64_t>(item->Count) + 10);
                else if (level >= PackBonusFiveFrom)
                    item->Count = Saturate(static_cast<std::int64_t>(item->Count) + 5);
            }
            // A pack is sold for an ad: its items cost nothing, whatever the balance.
            item->Price = 0;
            // With the base price at 0 as well, running Generate on the item would again give a
            // price of 0.
            item->BasePrice = 0;
        }
        // One item whose key is not in the store drops the whole pack, so a pack cannot sell uses
        // of a skill still locked. Money items need their key too.
        for (const auto& item : pack->offers) {
            if (!item) continue;
            const bool exists = store.HasKey(item->KeyName);
            ctx.log.Info("SimpleOffer of key {0} exiting is {1}", item->KeyName, TrueFalse(exists));
            if (!exists) {
                ctx.log.Info("Removing {0}, because of {1}", pack->AssetName(), item->AssetName());
                keep = false;
                break;
            }
            ctx.log.Info("PackOffer {0} is OK, because of {1}", pack->AssetName(), item->AssetName());
        }
        if (keep) packs.push_back(pack);
    }
    megaPackOffers = std::move(packs);

    std::vector<std::shared_ptr<SimpleOffer>> singles;
    for (const auto& authored : simpleOffers) {
        std::shared_ptr<SimpleOffer> offer = CopyOf(authored);
        if (!offer) continue;
        const bool exists = store.HasKey(offer->KeyName);
        ctx.log.Info("SimpleOffer {0} of key {1} exiting is {2}", offer->AssetName(), offer->KeyName,
                     TrueFalse(exists));
        if (!exists) continue;
        // Later levels sell five times the uses at twice the unit price, capped at 20 uses. An offer
        // the cap would not grow (20 uses or more) keeps its count and price, money offers keep their
        // amount, and a count of 0 changes nothing (nothing to divide the price by).
        if (!extended && level >= SinglesGrowFrom && !dynamic_cast<MoneyOffer*>(offer.get()) &&
            offer->Count > 0) {
            const int oldCount = offer->Count;
            // A count of 3 becomes 15, and 6 would become 30 but is cut to 20. A count of 25 also
            // comes out as 20, which the next test turns away so that the offer does not shrink.
            const int grown = std::clamp(
                Saturate(static_cast<std::int64_t>(oldCount) * SingleCountMultiplier), 0, SingleCountCap);
            if (grown > oldCount) {
                offer->Count = grown;
                offer->Price = Saturate(2 * static_cast<std::int64_t>(offer->Price / oldCount) * oldCount);
            }
        }
        singles.push_back(offer);
    }
    simpleOffers = std::move(singles);

    // A stored key means the skill is already unlocked. An unlock offer left unset counts as not
    // available.
    auto locked = [&](const std::shared_ptr<SkillUnlockOffer>& o) { return o && !store.HasKey(o->KeyName); };
    m_selectedUnlockOffer = nullptr;
    if (extended) {
        // The order of this list is the priority: the first skill still locked is taken, whatever
        // the level.
        for (const auto* o : {&zapUnlock, &hexUnlock, &totemUnlock, &freezeUnlock, &boostUnlock}) {
            if (locked(*o)) {
                m_selectedUnlockOffer = *o;
                break;
            }
        }
    } else if (locked(zapUnlock)) {
        // Without the extended edition just three unlocks are considered: zap at any level, then
        // freeze from level 16, then boost from level 26. While zap is locked the other two wait,
        // even at high levels.
        m_selectedUnlockOffer = zapUnlock;
    } else if (locked(freezeUnlock) && level > FreezeUnlockAbove) {
        m_selectedUnlockOffer = freezeUnlock;
    } else if (locked(boostUnlock) && level >= BoostUnlockFrom) {
        m_selectedUnlockOffer = boostUnlock;
    }
}

// On false the shop must stay closed. CleanUp has already replaced the lists by then, and a
// failure in the last loop leaves the earlier reels set up.
bool SlotsGenerator::Generate() {
    Engine::Context& ctx = Ctx();
    ctx.log.Info("-----[SLOTS]-----");
    CleanUp();
    const bool extended = Bridge::ExtendedEdition();
    // Cleared first, so that an early return leaves no offer of a previous generation behind.
    m_firstCard = m_secondCard = m_packOffer = nullptr;
    m_weaponUpgradeOffer = m_newWeaponOffer = m_skillUpgradeOffer = nullptr;
    _unlockPlaced = false;

    // The draws need two single offers (the second is drawn without the first) and a pack.
    std::vector<std::shared_ptr<Offer>> pool(simpleOffers.begin(), simpleOffers.end());
    if (pool.size() < 2 || megaPackOffers.empty()) {
        ctx.log.Warning("SlotsGenerator: after the clean-up {0} single offers and {1} packs remain (2 and 1 "
                        "needed); the shop does not open",
                        pool.size(), megaPackOffers.size());
        return false;
    }
    const std::size_t reels = slots.size();
    const std::size_t middleCount = extended ? ExtendedReels : BaseReels;
    // The last loop reads the middle offers by reel index, so more reels than offers would read
    // past the end of the list.
    if (reels > middleCount) {
        ctx.log.Warning("SlotsGenerator: {0} reels but {1} offers to show; the shop does not open", reels,
                        middleCount);
        return false;
    }
    // All reels are checked before the first card is touched, and this is what makes reelCards[1]
    // valid further down.
    for (std::size_t i = 0; i < reels; ++i) {
        if (!slots[i].Line() || slots[i].Cards().size() < 2) {
            ctx.log.Warning("SlotsGenerator: reel {0} has no strip or no middle card; the shop does not open",
                            i);
            return false;
        }
    }

    int index = -1;
    m_firstCard = Base::Helpers::Random(ctx, pool, index);
    pool.erase(pool.begin() + index);
    m_secondCard = Base::Helpers::Random(ctx, pool);
    m_packOffer = Base::Helpers::Random(ctx, megaPackOffers, index);
    // Taken out so that a pack standing in for the weapon below is another entry of the list. When
    // this was the last pack, a clone of it is used instead.
    megaPackOffers.erase(megaPackOffers.begin() + index);

    if (extended) {
        Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
        const bool weaponOnSale =
            progression && progression->SecondPageUnlocked() && !progression->AllWeaponsUnlocked();
        // Prepare works on a copy, so the authored asset is not changed by the weapon it selects.
        std::shared_ptr<NewWeaponOffer> weapon = weaponOnSale ? CopyOf(weaponUnlockOffer) : nullptr;
        if (weapon) weapon->Prepare(ctx);
        // A weapon offer that found no weapon to sell would sell nothing: a pack stands in, as
        // when the second page is not unlocked yet.
        if (weapon && !weapon->selectedPrefix.empty())
            m_newWeaponOffer = weapon;
        else if (!megaPackOffers.empty())
            m_newWeaponOffer = Base::Helpers::Random(ctx, megaPackOffers);
        else
            m_newWeaponOffer = m_packOffer->Clone();

        // Upgrades come first, then the skill unlock, then a single offer. Placing the unlock here
        // sets _unlockPlaced, which keeps it from also taking the second card. In the last branch
        // there is no unlock to place, so the flag changes nothing.
        if (!skillUpgradeOffers.empty()) {
            m_skillUpgradeOffer = Base::Helpers::Random(ctx, skillUpgradeOffers);
        } else if (m_selectedUnlockOffer) {
            m_skillUpgradeOffer = m_selectedUnlockOffer;
            _unlockPlaced = true;
        } else {
            m_skillUpgradeOffer = Base::Helpers::Random(ctx, pool);
            _unlockPlaced = true;
        }

        // Without an upgrade to sell, a single offer takes the reel. The pool cannot be empty
        // here: it began with at least two and lost one.
        std::shared_ptr<UpgradeWeaponOffer> upgrade = CopyOf(weaponUpgradeOffer);
        if (upgrade && upgrade->Prepare(ctx))
            m_weaponUpgradeOffer = upgrade;
        else
            m_weaponUpgradeOffer = Base::Helpers::Random(ctx, pool);
    }

    // Built from what the draws left over. At least one single offer remains, so Random below has
    // something to pick even when no pack is left.
    std::vector<std::shared_ptr<Offer>> fillers = pool;
    fillers.insert(fillers.end(), megaPackOffers.begin(), megaPackOffers.end());
    Base::Helpers::Shuffle(ctx, fillers);

    // Replaces the single offer drawn earlier. The draw is the last condition, so it uses up no
    // random number when there is no unlock to place.
    if (!_unlockPlaced && m_selectedUnlockOffer && ctx.random.Range(0, UnlockDrawRange) >= UnlockDrawAtLeast)
        m_secondCard = m_selectedUnlockOffer;

    // Collected only now, because the line above may have changed the second card and the list
    // holds copies of the pointers.
    const std::vector<std::shared_ptr<Offer>> middle = MiddleOffers();
    for (std::size_t i = 0; i < reels; ++i) {
        Engine::Transform* line = slots[i].Line();
        const std::vector<OfferCard*> reelCards = slots[i].Cards();
        for (std::size_t c = 0; c < reelCards.size(); ++c) {
            if (c == 1) continue;
            // The result can be ignored: these cards only scroll past, and the DisableCard that
            // follows keeps them from selling whether or not Setup succeeded.
            reelCards[c]->Setup(Base::Helpers::Random(ctx, fillers), line);
            reelCards[c]->DisableCard();
        }
        // Set up last, so that the reel's frame keeps the middle offer's colour.
        if (!reelCards[1]->Setup(middle[i], line)) {
            ctx.log.Warning("SlotsGenerator: reel {0} cannot show its offer; the shop does not open", i);
            return false;
        }
    }
    return true;
}

// The order is the reel order. Reels 0 to 2 get the two singles and the pack; the extended edition
// adds the weapon upgrade, the new weapon and the skill upgrade on reels 3 to 5.
std::vector<std::shared_ptr<Offer>> SlotsGenerator::MiddleOffers() const {
    std::vector<std::shared_ptr<Offer>> middle{m_firstCard, m_secondCard, m_packOffer};
    if (Bridge::ExtendedEdition()) {
        middle.push_back(m_weaponUpgradeOffer);
        middle.push_back(m_newWeaponOffer);
        middle.push_back(m_skillUpgradeOffer);
    }
    return middle;
}

// Silent unless the bridge has additional sounds switched on, and when the loader or its audio
// controller is missing.
void SlotsGenerator::Sound(const char* event) {
    if (!Bridge::AdditionalSounds()) return;
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent(event, &GetGameObject());
}

// Each reel moves in two straight legs. With slotMaxY 1000 and slotMoveStep 200, slotMaxY becomes
// 1100, the long leg ends there and the final one ends at 1200. The raised slotMaxY stays in the
// member, so another call would build on it.
void SlotsGenerator::Animate() {
    slotMaxY += slotMoveStep * 0.5f;
    // The callbacks hold a handle instead of `this`, so they do nothing if this component is
    // destroyed while the reels still turn.
    Engine::Handle<SlotsGenerator> self(this);
    Engine::Sequence spin = Ctx().tweens.CreateSequence();
    spin.OnStart([self] {
        if (SlotsGenerator* g = self.Get()) g->Sound("Spine_start");
    });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Engine::Transform* line = slots[i].Line();
        if (!line) continue;
        Engine::Sequence reel = Ctx().tweens.CreateSequence();
        reel.AppendInterval(std::fmod(slotsSpinSwitchMicroDelay * static_cast<float>(i), StaggerModulo));
        reel.Append(Engine::DOLocalMoveY(*line, slotMaxY, slots[i].spinTime).SetEase(Engine::Ease::Linear));
        // Reels from index 3 on play the win sound between their long leg and their final one; the
        // first three have no such callback.
        if (i >= 3) {
            reel.AppendCallback([self] {
                if (SlotsGenerator* g = self.Get()) g->Sound("Spine_win");
            });
        }
        reel.Append(Engine::DOLocalMoveY(*line, slotMaxY + slotMoveStep * 0.5f, slotsFinalSpinTime)
                        .SetEase(Engine::Ease::Linear));
        // Every reel is inserted at time 0, so they run side by side and the stagger comes from
        // each one's own opening interval. The spin completes when the slowest reel has stopped.
        spin.Insert(0.0f, reel);
    }
    spin.OnComplete([self] {
        if (SlotsGenerator* g = self.Get()) g->ShowOther();
    });
}

std::vector<OfferCard*> SlotsGenerator::MiddleCards() const {
    std::vector<OfferCard*> out;
    for (const auto& h : cards)
        if (OfferCard* c = h.Get()) out.push_back(c);
    // A filled `cards` list decides alone, even when none of its handles is alive and the result
    // is empty. Only an empty list falls back to the second card of each reel.
    if (!cards.empty()) return out;
    for (const SlotsLine& reel : slots)
        if (const auto reelCards = reel.Cards(); reelCards.size() > 1) out.push_back(reelCards[1]);
    return out;
}

void SlotsGenerator::ShowOther() {
    Sound("Spine_stop");
    // Taken once, so that the cards revealed and the cards spared from hiding are the same ones.
    const std::vector<OfferCard*> middle = MiddleCards();
    for (OfferCard* card : middle)
        card->ShowOther();
    // Our canvas does not clip a reel to its frame: the cards that scrolled past leave once the
    // reels stop, so that only each reel's offer shows.
    for (const SlotsLine& reel : slots) {
        for (OfferCard* card : reel.Cards()) {
            // Hidden, not destroyed: destroying the cards is left to RemoveAllOnClose.
            if (std::find(middle.begin(), middle.end(), card) == middle.end())
                card->GetGameObject().SetActive(false);
        }
    }
}

// Destroys the cards' whole game objects, middle and hidden ones alike, but not the strips that
// carried them. Raw card pointers kept from Cards or MiddleCards must not be used afterwards.
void SlotsGenerator::RemoveAllOnClose() {
    for (const SlotsLine& reel : slots)
        for (OfferCard* card : reel.Cards())
            Ctx().Destroy(&card->GetGameObject());
}

} // namespace UI::MiniShop
