/*
 * Finds a window that waits for an answer and taps a suitable element through the tap function it
 * was given. Step looks for the not-enough-money window before the pregame queue's current one;
 * AnswerWindow chooses by the window's type, and Answer tries the rewarded offer and then the
 * close button. TapAndWait sets the frame before which Step does nothing, and Offered guards the
 * buttons that Answer taps.
 */
#include "app/headless/PopupPlayer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedExpansions.h"
#include "game/ui/UIController.h"
#include "game/ui/shop/NewSkillPopupWindow.h"
#include "game/ui/shop/SpecialLevelOffer.h"
#include "game/ui/shop/SuperDiscountWindow.h"
#include "game/ui/shop/ThirdWeaponPlacePopup.h"
#include "game/ui/shop/WindowDonate.h"
#include "game/ui/shop/WindowOnNotEnoughtMoney.h"

namespace App {

namespace {
// Frames between two taps of the popups (a person reads the popup first), and the frames a window
// is on screen before its first tap (the claim buttons of the new-skill popup come after 0.75 s).
constexpr std::int64_t TapGapFrames = 60;
constexpr std::int64_t ReadFrames = 90;
} // namespace

// A popup still scaling up, at 0.8 say, is refused, though an exact 1 is not needed. An element
// without a Button passes on being active and popped in alone.
bool PopupPlayer::Offered(Engine::GameObject* element, Engine::GameObject& popup) const {
    if (!element || !element->ActiveInHierarchy()) return false;
    if (popup.GetTransform().LocalScale().x < 0.99f) return false;
    const Engine::Button* button = element->GetComponent<Engine::Button>();
    return !button || button->IsInteractable();
}

// After a tap at frame 100, Step returns false until frame 160.
void PopupPlayer::TapAndWait(Engine::GameObject& element) {
    tap(element);
    nextFrame = context.time.FrameCount() + TapGapFrames;
}

bool PopupPlayer::Answer(Engine::GameObject& popup) {
    // The offer when an ad is ready, else the plain way out.
    UI::RewardedButton* rewarded = UI::RewardedExpansions::FindRewardedButton(popup.GetTransform());
    if (rewarded && rewarded->IsActive() && !rewarded->IsLocked() &&
        Offered(&rewarded->GetGameObject(), popup)) {
        TapAndWait(rewarded->GetGameObject());
        return true;
    }
    // Reached when there is no rewarded button or it cannot be tapped; the element is found by its
    // name.
    Engine::Transform* close = Base::Helpers::FindRecursive(popup.GetTransform(), "Close");
    if (close && Offered(&close->GetGameObject(), popup)) {
        TapAndWait(close->GetGameObject());
        return true;
    }
    return false;
}

bool PopupPlayer::AnswerWindow(UI::PregameManager::PregameWindow& window) {
    if (auto* menu = dynamic_cast<UI::MainMenu::MainMenuWindow*>(&window)) {
        Engine::GameObject* layer = menu->clickLayer.Get();
        if (!menu->IsShown() || !layer || !layer->ActiveInHierarchy()) return false;
        TapAndWait(*layer);
        return true;
    }
    if (auto* skill = dynamic_cast<UI::NewSkillPopupWindow*>(&window)) {
        Engine::Image* ad = skill->adClaimButton.Get();
        Engine::Image* claim = skill->claimBtn.Get();
        // Asked anew on each try, so an ad that becomes ready before the tap moves the pick from
        // the plain claim to the ad one. If the picked button is not active, nothing is tapped and
        // a later Step tries again.
        const bool adReady = ZorvikBridge::ZorvikBridge::IsRewardedAvailable(UI::NewSkillPopupWindow::Place);
        Engine::GameObject* pick = adReady && ad ? &ad->GetGameObject()
                                   : claim       ? &claim->GetGameObject()
                                                 : nullptr;
        if (!pick || !pick->ActiveInHierarchy()) return false;
        TapAndWait(*pick);
        return true;
    }
    const bool popup =
        dynamic_cast<UI::WindowDonate*>(&window) || dynamic_cast<UI::SpecialLevelOffer*>(&window) ||
        dynamic_cast<UI::SuperDiscountWindow*>(&window) || dynamic_cast<UI::ThirdWeaponPlacePopup*>(&window);
    return popup && Answer(window.GetGameObject());
}

bool PopupPlayer::Step() {
    const std::int64_t frame = context.time.FrameCount();
    if (frame < nextFrame) return false;
    // This window is answered before the queue is looked at and skips the ReadFrames wait; the
    // scale check in Offered still holds the tap back until it has popped in.
    if (UI::WindowOnNotEnoughtMoney* money = UI::WindowOnNotEnoughtMoney::Instance.Get();
        money && money->IsShown())
        return Answer(money->GetGameObject());
    UI::UIController* hud = UI::UIController::Instance.Get();
    UI::PregameManager::PregameWindowManager* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
    UI::PregameManager::PregameWindow* window = queue ? queue->WindowAt(queue->CurrentIndex()) : nullptr;
    if (!window || window->IsHidden() || !window->GetGameObject().ActiveInHierarchy()) return false;
    if (seen.Get() != window) {
        seen = window;
        seenFrame = frame;
    }
    // A window first seen at frame 200 is answered from frame 290 on.
    if (frame < seenFrame + ReadFrames) return false;
    return AnswerWindow(*window);
}

} // namespace App
