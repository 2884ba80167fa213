#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/shop/CardBlock.h"
#include "game/ui/shop/Offer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace UI {
class RewardedButton;
}

namespace UI::MiniShop {

// One card of a reel: shows an offer (its own copy of it, so the price shown is the price charged),
// picks the layout block for its kind, and sells it for coins or for a rewarded ad, swapping the
// two buttons as the balance crosses the price (single offers only). Bought at most once: a bought
// or disabled card never grants again, whatever the buttons or the ads report afterwards.
//
// Set up once per generation → ShowOther when the reels stop → Buy at most once. Dies with the shop.
class OfferCard : public Engine::Component {
public:
    static constexpr int SingleBlock = 0;
    static constexpr int WeaponBlock = 3;
    static constexpr int EpicWeaponBlock = 4;

    Engine::Handle<Engine::Image> textBg;
    Engine::Handle<Engine::Image> cardBackground;
    // The bought stamp; fades in on purchase.
    Engine::Handle<Engine::Image> equippedImage;
    // The stamp's picture for packs, skill upgrades and epic weapon upgrades.
    std::string equippedImageSprite;
    Engine::Handle<Engine::Text> text;
    // Index 0: one item; 3: a weapon; 4: an epic weapon; packs by the name "Block<items>".
    std::vector<CardBlock> cardBlocks;
    Engine::Handle<Engine::Text> price;
    Engine::Handle<Engine::Button> coinBuyButton;
    Engine::Handle<RewardedButton> adBuyButton;

    // Shows a copy of `offer`; `slotLine` is the reel's moving strip, whose parent's parent is the reel
    // frame. False (logged, the card disabled) when the card has no layout for the offer.
    bool Setup(const std::shared_ptr<Offer>& offer, Engine::Transform* slotLine);
    // The markers and the buy button in use appear; called when the reels stop.
    void ShowOther();
    // Completes a purchase on the path given (see the class comment).
    void Buy(PaymentPath path);
    // The coin button's purchase.
    void BuyWithCoins() { Buy(PaymentPath::Coins); }
    // After a change of the balance: the ad button when it is below the price, else the coin button.
    void SwapButtons();
    // Disabled for good: never swaps its buttons, never sells.
    void DisableCard();

    const std::shared_ptr<Offer>& ShownOffer() const { return m_offer; }
    bool Bought() const { return _bought; }
    bool Sellable() const { return !_bought && !_disabled && m_offer != nullptr; }
    Engine::GameObject* SelectedButton() const { return m_selectedButton.Get(); }
    int SelectedBlock() const { return m_selectedBlock; }

    void OnDestroy() override;

    static void Fields(Engine::FieldTable<OfferCard>& t);

private:
    // What a watched ad buys; an ad closed unwatched disables the card, except after a swap of the
    // buttons (SkippedKeepsCard), which leaves the card as it was.
    enum class AdResult { Buy, BuyUnlock, BuyPack, BuyNewWeapon, SkippedKeepsCard };

    CardBlock* Block(int index);
    // Activates the chosen block; with `destroyOthers` the other blocks go.
    void UseBlock(int index, bool destroyOthers);
    void SetCountLabel(CardBlock& block, std::size_t i, const Offer& item);
    void ShowCoinButton();
    void ShowAdButton(const std::string& place, bool track, AdResult onWatched);
    void OnAdClosed(bool watched, AdResult result);
    void AdOnly(const std::string& place, AdResult result);
    // Logs the layout the card lacks and disables it; false.
    bool Refuse(const std::string& what);
    void ListenToMoney();
    bool BalanceBelowPrice() const;

    std::shared_ptr<Offer> m_offer;
    Engine::Handle<Engine::GameObject> m_selectedButton;
    int m_selectedBlock = -1;
    bool _bought = false;
    bool _disabled = false;
    Engine::ListenerId _coinListener;
    Engine::ListenerId _moneyListener;
    Engine::Tween _titlePulse;
    Engine::Sequence _framePulse;
};

} // namespace UI::MiniShop
