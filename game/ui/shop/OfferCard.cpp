/*
 * Turns one offer into a card that can be sold and carries out the sale. Setup clones the offer,
 * picks a block layout by the offer's type and shows either the coin or the ad button. A coin
 * press goes straight to Buy, an ad result goes through OnAdClosed first, and Buy lets the offer
 * grant itself before marking the card sold. Simple offers also listen to the money balance, which
 * swaps the two buttons. Sellable is asked before a result, a purchase or a swap is acted on, so a
 * card that is sold or disabled ignores late events.
 */
#include "game/ui/shop/OfferCard.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/shop/MiniShop.h"
#include "game/ui/shop/MoneyOffer.h"
#include "game/ui/shop/NewSkillPopupWindow.h"
#include "game/ui/shop/NewWeaponOffer.h"
#include "game/ui/shop/PackOffer.h"
#include "game/ui/shop/SimpleOffer.h"
#include "game/ui/shop/SkillUnlockOffer.h"
#include "game/ui/shop/SkillUpgradeOffer.h"
#include "game/ui/shop/UpgradeWeaponOffer.h"
#include "platform/haptics/Haptics.h"

#include <string>

namespace UI::MiniShop {

namespace {

using Bridge = ZorvikBridge::ZorvikBridge;

constexpr float MarkerSeconds = 0.25f;
constexpr float ButtonSeconds = 0.15f;
constexpr float ButtonDelay = 0.15f;
constexpr float BoughtSeconds = 0.25f;
constexpr float BoughtMarkerSeconds = 0.2f;
constexpr float TitlePulseSeconds = 0.5f;
constexpr const char* UnlockSkillPlace = "ad_rewarded_unlockSkill";
constexpr const char* MegaPackPlace = "ad_rewarded_megaPack";
constexpr const char* WithoutMoneyPlace = "ad_rewarded_slotsWoMoney";
constexpr const char* SkillUpgradePlace = "ad_rewarded_skillUpgradeOffer";
constexpr const char* WeaponUpgradePlace = "ad_rewarded_weaponUpgradeOffer";
constexpr const char* NewWeaponPlace = "ad_rewarded_newWeaponOffer";
constexpr const char* MegaPackTrickKey = "megaPackADTrick";

// Setup passes this plus one to Generate, so level index 6 arrives there as 7. Without a loader
// the index is 0.
int LevelIndex() {
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Level() : 0;
}

// Without a loader the balance counts as 0, so a simple offer with a price above 0 is shown with
// the ad button.
int Balance() {
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Money().MoneyAmount() : 0;
}

// The current icon of the skill a count key names, or `fallback` when the level has no such button.
std::string SkillIcon(const Offer& offer, const std::string& fallback) {
    Skills::SkillPanel* panel = Skills::SkillPanel::Instance.Get();
    Skills::SkillButton* button = panel ? panel->GetSkillByName(offer.SkillOfKey()) : nullptr;
    return button ? button->GetCurrentIcon() : fallback;
}

void SetActive(Engine::Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}

void Scale(Engine::GameObject* go, float to, float seconds, float delay = 0.0f) {
    if (!go) return;
    Engine::Tween t = Engine::DOScale(go->GetTransform(), to, seconds);
    if (delay > 0.0f) t.SetDelay(delay);
}

// Reparents `element` under `parent` where it stands on screen now. The interface places elements
// from their rectangles once a frame, so both chains are placed first: a card set up before its
// canvas's first frame would otherwise move from where its transform has not yet been put.
void MoveKeepingPlace(Engine::GameObject& element, Engine::GameObject& parent) {
    if (auto* rt = element.GetComponent<Engine::RectTransform>()) rt->SyncChain();
    if (auto* rt = parent.GetComponent<Engine::RectTransform>()) rt->SyncChain();
    element.GetTransform().SetParent(&parent.GetTransform(), true);
    if (auto* rt = element.GetComponent<Engine::RectTransform>()) rt->SyncChain();
}

} // namespace

void OfferCard::Fields(Engine::FieldTable<OfferCard>& t) {
    t.Field("textBg", &OfferCard::textBg)
        .Field("cardBackground", &OfferCard::cardBackground)
        .Field("equippedImage", &OfferCard::equippedImage)
        .Field("equippedImageSprite", &OfferCard::equippedImageSprite)
        .Field("text", &OfferCard::text)
        .Field("cardBlocks", &OfferCard::cardBlocks)
        .Field("price", &OfferCard::price)
        .Field("coinBuyButton", &OfferCard::coinBuyButton)
        .Field("adBuyButton", &OfferCard::adBuyButton)
        .Method("BuyWithCoins", &OfferCard::BuyWithCoins)
        .Method("ShowOther", &OfferCard::ShowOther);
}

// Gives null for an index the card was not authored with. Setup turns that into a refusal; the
// other callers simply leave the block's parts alone.
CardBlock* OfferCard::Block(int index) {
    if (index < 0 || index >= static_cast<int>(cardBlocks.size())) return nullptr;
    return &cardBlocks[static_cast<std::size_t>(index)];
}

// With destroyOthers the unused layouts are gone for good; without it they are only switched off.
// The chosen layout is not switched on here, Setup does that near its end.
void OfferCard::UseBlock(int index, bool destroyOthers) {
    m_selectedBlock = index;
    const CardBlock* chosen = Block(index);
    const Engine::GameObject* kept = chosen ? chosen->domain.Get() : nullptr;
    for (int i = 0; i < static_cast<int>(cardBlocks.size()); ++i) {
        Engine::GameObject* domain = cardBlocks[static_cast<std::size_t>(i)].domain.Get();
        // Two layouts may share one object (the epic weapon layout the weapon one, say).
        if (!domain || i == index || domain == kept) continue;
        if (destroyOthers)
            Ctx().Destroy(domain);
        else
            domain->SetActive(false);
    }
}

// A Count of 50 reads "50" for money and "x50" for anything else. An index beyond the block's
// labels is ignored, so a pack may hold more items than the layout has labels.
void OfferCard::SetCountLabel(CardBlock& block, std::size_t i, const Offer& item) {
    if (i >= block.count.size()) return;
    if (Engine::Text* label = block.count[i].Get())
        label->text = dynamic_cast<const MoneyOffer*>(&item) ? std::to_string(item.Count)
                                                             : "x" + std::to_string(item.Count);
}

bool OfferCard::Setup(const std::shared_ptr<Offer>& source, Engine::Transform* slotLine) {
    if (!source) {
        Ctx().log.Error("OfferCard on {0}: set up with no offer", GetGameObject().Name());
        DisableCard();
        return false;
    }
    m_offer = source->Clone();
    Offer& offer = *m_offer;
    if (Engine::Text* title = text.Get()) title->text = offer.Name;
    if (Engine::Image* bg = textBg.Get()) bg->color = offer.Color;
    // The frame is looked for two levels above slotLine. If either parent is absent, frame stays
    // null and the colouring and the pulse below are skipped.
    Engine::Transform* frameT = slotLine && slotLine->Parent() ? slotLine->Parent()->Parent() : nullptr;
    Engine::Image* frame = frameT ? frameT->GetGameObject().GetComponent<Engine::Image>() : nullptr;
    // The unlock offer is left out because its branch colours the frame itself, after its block
    // has been found.
    if (frame && !dynamic_cast<SkillUnlockOffer*>(&offer)) frame->color = offer.ColorFrame;
    const int level = LevelIndex();

    // The first matching type wins, so a type derived from another one tested here has to come
    // before it. MoneyOffer has no branch of its own and is handled as a SimpleOffer.
    if (dynamic_cast<SkillUnlockOffer*>(&offer)) {
        CardBlock* block = Block(SingleBlock);
        if (!block) return Refuse("a single-item block (index 0)");
        UseBlock(SingleBlock, true);
        SetCountLabel(*block, 0, offer);
        // A marker switched off here is also passed over by ShowOther, which scales up active
        // markers only.
        if (!block->dot.empty())
            if (Engine::GameObject* marker = block->dot[0].Get()) marker->SetActive(false);
        if (!block->icon.empty() && block->icon[0]) block->icon[0]->sprite = offer.Icon;
        if (frame) frame->color = offer.ColorFrame;
        if (Engine::Image* bg = textBg.Get()) {
            bg->color = offer.Color;
            // Loops without end, so the tween is kept for OnDestroy to kill.
            _titlePulse = Base::Helpers::DOColorLerp(*bg, offer.ColorFrame, TitlePulseSeconds)
                              .SetLoops(-1, Engine::LoopType::Yoyo);
        }
        SetActive(coinBuyButton.Get(), false);
        ShowAdButton(UnlockSkillPlace, true, AdResult::BuyUnlock);
    } else if (auto* pack = dynamic_cast<PackOffer*>(&offer)) {
        if (Engine::Image* stamp = equippedImage.Get()) stamp->sprite = equippedImageSprite;
        // The layout is found by its object's name, not its index: a pack of 3 offers needs a
        // block whose domain is called "Block3".
        const std::string name = "Block" + std::to_string(pack->offers.size());
        int found = -1;
        for (int i = 0; i < static_cast<int>(cardBlocks.size()) && found < 0; ++i) {
            const Engine::GameObject* d = cardBlocks[static_cast<std::size_t>(i)].domain.Get();
            if (d && d->Name() == name) found = i;
        }
        if (found < 0) return Refuse("a block named \"" + name + "\"");
        UseBlock(found, false);
        CardBlock& block = *Block(found);
        for (auto& line : block.lines)
            if (line) line->color = offer.ColorFrame;
        for (std::size_t i = 0; i < pack->offers.size(); ++i) {
            SimpleOffer* item = pack->offers[i].get();
            // An empty entry leaves a gap instead of shifting the rest, because i also selects the
            // label and the icon.
            if (!item) continue;
            item->Generate(Ctx(), level + 1);
            SetCountLabel(block, i, *item);
            if (i < block.icon.size() && block.icon[i]) {
                // Money, and both items of a two-item pack, show the icon from the offer. In packs
                // of another size a skill item shows its button's current icon, with the offer's
                // icon as the fallback.
                const bool own = dynamic_cast<MoneyOffer*>(item) || pack->offers.size() == 2;
                block.icon[i]->sprite = own ? item->Icon : SkillIcon(*item, item->Icon);
            }
        }
        SetActive(coinBuyButton.Get(), false);
        ShowAdButton(MegaPackPlace, false, AdResult::BuyPack);
    } else if (auto* single = dynamic_cast<SimpleOffer*>(&offer)) {
        CardBlock* block = Block(SingleBlock);
        if (!block) return Refuse("a single-item block (index 0)");
        UseBlock(SingleBlock, true);
        // Runs before the labels and the balance check, so both read the offer as Generate leaves
        // it.
        if (Bridge::ExtendedEdition()) single->Generate(Ctx(), level + 1);
        SetCountLabel(*block, 0, offer);
        if (!block->icon.empty() && block->icon[0]) block->icon[0]->sprite = SkillIcon(offer, offer.Icon);
        if (Engine::Text* label = price.Get()) label->text = std::to_string(offer.Price);
        if (BalanceBelowPrice()) {
            SetActive(coinBuyButton.Get(), false);
            // With this result a skipped ad disables the card. The ad button that SwapButtons puts
            // up after a balance change uses SkippedKeepsCard instead, and there a skipped ad
            // leaves the card on sale.
            ShowAdButton(WithoutMoneyPlace, false, AdResult::Buy);
        } else {
            ShowCoinButton();
        }
        // No other branch of Setup listens, so the buttons of the remaining offer types do not
        // follow the balance.
        ListenToMoney();
    } else if (dynamic_cast<SkillUpgradeOffer*>(&offer)) {
        if (!Block(SingleBlock)) return Refuse("a single-item block (index 0)");
        if (Engine::Image* stamp = equippedImage.Get()) stamp->sprite = equippedImageSprite;
        UseBlock(SingleBlock, true);
        AdOnly(SkillUpgradePlace, AdResult::Buy);
    } else if (auto* upgrade = dynamic_cast<UpgradeWeaponOffer*>(&offer)) {
        const int index = upgrade->isEpicLevel ? EpicWeaponBlock : WeaponBlock;
        if (!Block(index)) return Refuse("a weapon block (index " + std::to_string(index) + ")");
        if (frame) frame->color = upgrade->isEpicLevel ? upgrade->epicFrame : upgrade->regularFrame;
        if (upgrade->isEpicLevel)
            if (Engine::Image* stamp = equippedImage.Get()) stamp->sprite = equippedImageSprite;
        UseBlock(index, false);
        if (Engine::Image* bg = cardBackground.Get()) bg->color = upgrade->cardBackground;
        AdOnly(WeaponUpgradePlace, AdResult::Buy);
    } else if (auto* weapon = dynamic_cast<NewWeaponOffer*>(&offer)) {
        if (!Block(WeaponBlock)) return Refuse("a weapon block (index 3)");
        UseBlock(WeaponBlock, false);
        // A non-null frame implies a non-null frameT, which makes the dereference valid.
        if (frame) _framePulse = Base::Helpers::DOLoopedPulse(*frameT);
        if (Engine::Image* bg = cardBackground.Get()) bg->color = weapon->cardBackground;
        // The watched result stops the pulse before the purchase (OnAdClosed).
        AdOnly(NewWeaponPlace, AdResult::BuyNewWeapon);
    }

    // UseBlock hides or destroys the other layouts without activating this one, which may have
    // been inactive in the authored card.
    if (CardBlock* chosen = Block(m_selectedBlock))
        if (Engine::GameObject* d = chosen->domain.Get()) d->SetActive(true);
    // The buy buttons stay put while the reels spin: they move under the shop, keeping their place.
    if (MiniShop* shop = MiniShop::Instance.Get()) {
        // Both buttons move, the hidden one included, because SwapButtons may bring it up later.
        if (Engine::Button* coin = coinBuyButton.Get())
            MoveKeepingPlace(coin->GetGameObject(), shop->GetGameObject());
        if (RewardedButton* ad = adBuyButton.Get())
            MoveKeepingPlace(ad->GetGameObject(), shop->GetGameObject());
    }
    return true;
}

// Returns false so that Setup can log, disable the card and leave in one statement. It needs
// m_offer set for the asset name, which holds because Setup clones the offer first.
bool OfferCard::Refuse(const std::string& what) {
    Ctx().log.Error("OfferCard on {0}: the card has no {1} for the offer \"{2}\"; it cannot be sold",
                    GetGameObject().Name(), what, m_offer ? m_offer->AssetName() : std::string());
    DisableCard();
    return false;
}

// Reads m_selectedBlock and m_offer, so UseBlock has to run before it. The first count label is
// switched off, as these cards show no amount.
void OfferCard::AdOnly(const std::string& place, AdResult result) {
    CardBlock* block = Block(m_selectedBlock);
    if (block && !block->icon.empty() && block->icon[0]) block->icon[0]->sprite = m_offer->Icon;
    if (Engine::Text* title = text.Get()) title->text = m_offer->Name;
    if (Engine::Image* bg = textBg.Get()) bg->color = m_offer->Color;
    if (block && !block->count.empty() && block->count[0]) block->count[0]->GetGameObject().SetActive(false);
    SetActive(coinBuyButton.Get(), false);
    ShowAdButton(place, true, result);
}

void OfferCard::ShowCoinButton() {
    SetActive(adBuyButton.Get(), false);
    Engine::Button* coin = coinBuyButton.Get();
    if (!coin) return;
    coin->GetGameObject().SetActive(true);
    // SwapButtons can come here on each money change. Without the removal the listeners would pile
    // up and one press would call Buy several times.
    if (_coinListener) coin->onClick.RemoveListener(_coinListener);
    // Setup moves the button under the shop, so it can outlive the card; the listener therefore
    // holds a handle.
    Engine::Handle<OfferCard> self(this);
    _coinListener = coin->onClick.AddListener(this, [self] {
        if (OfferCard* c = self.Get()) c->Buy(PaymentPath::Coins);
    });
    // Remembers which button ShowOther, SwapButtons and Buy have to scale.
    m_selectedButton = &coin->GetGameObject();
}

void OfferCard::ShowAdButton(const std::string& place, bool track, AdResult onWatched) {
    SetActive(coinBuyButton.Get(), false);
    RewardedButton* ad = adBuyButton.Get();
    if (!ad) return;
    ad->GetGameObject().SetActive(true);
    ad->SetupAdPlaceName(place);
    // Drops the listener of an earlier call, so one ad result reaches OnAdClosed once and with the
    // latest AdResult.
    ad->RemoveAllListeners();
    Engine::Handle<OfferCard> self(this);
    ad->AddListener([self, onWatched](bool watched) {
        if (OfferCard* c = self.Get()) c->OnAdClosed(watched, onWatched);
    });
    ad->Activate();
    if (track) Bridge::TrackRewardedButtonShow(place);
    m_selectedButton = &ad->GetGameObject();
}

void OfferCard::OnAdClosed(bool watched, AdResult result) {
    // A second result of the same ad (or of a button pressed twice) finds the card sold or disabled.
    if (!Sellable()) return;
    // A skipped ad normally ends the sale. SkippedKeepsCard is the exception, and an abandoned
    // pack is also reported to the shop before the card is disabled.
    if (!watched) {
        if (result == AdResult::SkippedKeepsCard) return;
        if (result == AdResult::BuyPack)
            if (MiniShop* shop = MiniShop::Instance.Get()) shop->NoteMegaPackAdAbandoned();
        DisableCard();
        return;
    }
    if (result == AdResult::BuyNewWeapon) _framePulse.Kill(true);
    Buy(PaymentPath::Ad);
    // Buy returns nothing, so _bought tells whether the offer was granted. After a failed grant
    // the stored flag and the popup below are left alone.
    if (!_bought) return;
    if (result == AdResult::BuyPack && Ctx().store->GetInt(MegaPackTrickKey, 0) == 1) {
        Ctx().store->SetInt(MegaPackTrickKey, 0);
        Ctx().store->Save();
    }
    if (result == AdResult::BuyUnlock) {
        // The new-skill popup prepares itself for the skill just unlocked and opens right after the
        // shop: the window after the one on screen (the shop), which is index 1 when the shop opened
        // the queue.
        UI::UIController* hud = UI::UIController::Instance.Get();
        NewSkillPopupWindow* popup = hud ? hud->newSkillPopupWindow.Get() : nullptr;
        PregameManager::PregameWindowManager* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
        if (popup && queue) {
            // Has to follow the purchase, because it looks for count keys in the store, and
            // precede WillBeShown, whose answer it sets.
            popup->ShowNewPopup();
            if (popup->WillBeShown()) queue->AddWindowHandler(popup, queue->CurrentIndex() + 1);
        }
    }
}

void OfferCard::Buy(PaymentPath path) {
    if (!Sellable()) return;
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (Audio::AudioController* audio = loader ? loader->AudioController() : nullptr;
        audio && Bridge::AdditionalSounds())
        audio->SendAudioEvent("Card_buy", &GetGameObject());
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
    // Disabled first, so that money changes during the purchase no longer swap the buttons.
    _disabled = true;
    SetEnabled(false);
    if (!m_offer->ProcessBuy(Ctx(), path)) {
        if (path == PaymentPath::Coins) {
            // The balance fell short after all: nothing was granted; the card sells on.
            _disabled = false;
            SetEnabled(true);
            // The two flags are restored first because SwapButtons does nothing on a card that is
            // not sellable. With a price of 100 and a balance of 90 it then puts up the ad button.
            SwapButtons();
            return;
        }
        // On the ad path the card stays disabled and unsold, and its button is not scaled away.
        Ctx().log.Warning("OfferCard: the offer \"{0}\" could not be granted", m_offer->AssetName());
        return;
    }
    _bought = true;
    // Saves what the purchase wrote before the animations start.
    Ctx().store->Save();
    if (Engine::Image* stamp = equippedImage.Get()) Base::Helpers::DOFadeAlpha(*stamp, 1.0f, BoughtSeconds);
    Scale(m_selectedButton.Get(), 0.0f, BoughtSeconds);
    if (CardBlock* block = Block(m_selectedBlock))
        for (auto& marker : block->dot)
            Scale(marker.Get(), 0.0f, BoughtMarkerSeconds);
    if (MiniShop* shop = MiniShop::Instance.Get()) shop->ShowContinue();
}

// Strictly below: with a price of 100, a balance of 99 gives the ad button and a balance of 100
// the coin button.
bool OfferCard::BalanceBelowPrice() const {
    return m_offer && Balance() < m_offer->Price;
}

void OfferCard::ListenToMoney() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // A second call keeps the first listener, the one whose handle OnDestroy uses to remove it.
    if (!loader || _moneyListener) return;
    Engine::Handle<OfferCard> self(this);
    _moneyListener = loader->Money().OnMoneyChangeEvent.AddListener(this, [self] {
        if (OfferCard* c = self.Get()) c->SwapButtons();
    });
}

// Runs on each money change, also when the balance stays on the same side of the price, so it may
// put up again the button already shown.
void OfferCard::SwapButtons() {
    if (!m_offer || GetGameObject().IsDestroyed() || !Sellable()) return;
    if (BalanceBelowPrice()) {
        ShowAdButton(WithoutMoneyPlace, true, AdResult::SkippedKeepsCard);
    } else {
        ShowCoinButton();
    }
    // ShowOther scales just the button selected at that moment, so the one swapped in may not have
    // been brought to full size yet.
    Scale(m_selectedButton.Get(), 1.0f, ButtonSeconds);
}

// The markers grow over the first 0.25 seconds; the button starts at 0.15 and ends at 0.30, so it
// arrives last.
void OfferCard::ShowOther() {
    if (CardBlock* block = Block(m_selectedBlock))
        for (auto& marker : block->dot)
            if (Engine::GameObject* m = marker.Get(); m && m->ActiveSelf()) Scale(m, 1.0f, MarkerSeconds);
    Scale(m_selectedButton.Get(), 1.0f, ButtonSeconds, ButtonDelay);
}

// Ends the sale without setting _bought; the buttons and pictures stay as they are.
void OfferCard::DisableCard() {
    _disabled = true;
    SetEnabled(false);
}

void OfferCard::OnDestroy() {
    // The listener sits in the loader's money object, so it is removed while that still exists;
    // with the loader gone there is nothing to remove it from.
    if (_moneyListener)
        if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
            loader->Money().OnMoneyChangeEvent.RemoveListener(_moneyListener);
    _titlePulse.Kill();
    _framePulse.Kill();
}

} // namespace UI::MiniShop
