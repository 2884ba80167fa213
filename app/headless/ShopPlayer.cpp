#include "app/headless/ShopPlayer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/MiniShop.h"
#include "game/ui/shop/OfferCard.h"
#include "game/ui/shop/SlotsGenerator.h"

namespace App {

namespace {

using UI::MiniShop::MiniShop;
using UI::MiniShop::OfferCard;

// Frames between a tap and the next decision: the button's pop, an ad opening.
constexpr std::int64_t AfterTapFrames = 20;

// Shown, popped in (an inviting pulse shrinks a button to 0.925 of its size) and taking taps.
bool Offered(Engine::GameObject* go) {
    if (!go || !go->ActiveInHierarchy() || go->GetTransform().LocalScale().x < 0.9f) return false;
    const auto* button = go->GetComponent<Engine::Button>();
    return !button || button->IsInteractable();
}

} // namespace

ShopPlayer::ShopPlayer(Engine::Context& context, std::function<void(Engine::GameObject&)> tap)
    : context(context), tap(std::move(tap)) {}

bool ShopPlayer::Step() {
    MiniShop* shop = MiniShop::Instance.Get();
    if (!shop || shop->IsHidden() || !shop->GetGameObject().ActiveInHierarchy()) return false;
    const std::int64_t frame = context.time.FrameCount();
    if (frame < waitUntilFrame) return true;
    UI::MiniShop::SlotsGenerator* generator = shop->slotsGenerator.Get();
    if (!generator) return false;
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    const int money = loader ? loader->Money().MoneyAmount() : 0;
    bool adUnderWay = false; // or a button still to come
    for (const auto& handle : generator->cards) {
        OfferCard* card = handle.Get();
        if (!card || !card->Sellable()) continue;
        Engine::GameObject* button = card->SelectedButton();
        UI::RewardedButton* ad = card->adBuyButton.Get();
        const bool isAd = ad && button == &ad->GetGameObject();
        // An ad button that went idle after its tap: the ad is open.
        if (isAd && Offered(button) && !ad->IsActive()) adUnderWay = true;
        // A button still popping in (the reels are stopping): a person waits for it.
        if (button && button->ActiveInHierarchy() && button->GetTransform().LocalScale().x < 0.9f)
            adUnderWay = true;
        if (!Offered(button)) continue;
        if (isAd ? (!ad->IsActive() || ad->IsLocked() || ad->HasNoConnection())
                 : money < card->ShownOffer()->Price)
            continue;
        tap(*button);
        waitUntilFrame = frame + AfterTapFrames;
        return true;
    }
    if (adUnderWay) return true;
    if (Engine::Transform* close = shop->continueButton.Get(); close && Offered(&close->GetGameObject())) {
        tap(close->GetGameObject());
        waitUntilFrame = frame + AfterTapFrames;
        return true;
    }
    // The reels still spin, or continue has not come yet.
    return true;
}

} // namespace App
