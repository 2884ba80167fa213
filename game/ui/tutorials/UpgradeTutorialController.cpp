/*
 * Carries one pre-game window from its check in Start to its own destruction. Start tests the
 * stored key and the level, then Queue finds a slot for the window; Show chooses a weapon button,
 * keeps it in _pointed and starts the delayed tweens; Upgrade resolves _pointed again and ends in
 * Hide. Only Hide writes the key, so leaving through RemoveSelf does not mark the tutorial as
 * passed. The _hiding flag lets the closing sequence run once. Delayed callbacks hold handles
 * because the objects they touch can be destroyed before they run.
 */
#include "game/ui/tutorials/UpgradeTutorialController.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Helpers.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/ui/tutorials/TutorialLevel.h"

namespace UI::Tutorials {

namespace {

// Sets the starting alpha at once, before the delay begins, so the image does not show at its
// authored alpha while it waits. A null image gives an empty tween.
Engine::Tween FadeFrom(Engine::Image* image, float from, float to, float seconds, float delay) {
    if (!image) return {};
    image->color.a = from;
    return Base::Helpers::DOFadeAlpha(*image, to, seconds).SetDelay(delay).SetUpdate(true);
}

// The first weapon of the bar whose upgrade button is offered and paid for by the money there is.
WeaponButton* FirstUpgradable() {
    const UIController* hud = UIController::Instance.Get();
    if (!hud) return nullptr;
    for (const auto& h : hud->GetWeaponButtons()) {
        WeaponButton* b = h.Get();
        // Equipped and fully upgraded weapons are passed over along with the locked ones, so the
        // result can be a later button even when an earlier one is affordable.
        if (!b || b->Locked() || b->Equipped() || b->IsMaxLevel() || !b->EnoughMoneyForUpgrade()) continue;
        const Engine::Button* up = b->upgradeButton.Get();
        if (up && up->GetGameObject().ActiveInHierarchy()) return b;
    }
    return nullptr;
}

} // namespace

void UpgradeTutorialController::Fields(Engine::FieldTable<UpgradeTutorialController>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("hand", &UpgradeTutorialController::hand)
        .Field("materialResetElements", &UpgradeTutorialController::materialResetElements)
        .Field("blockLayer", &UpgradeTutorialController::blockLayer)
        .Field("bg", &UpgradeTutorialController::bg)
        .Field("popupBg", &UpgradeTutorialController::popupBg)
        .Field("popupImage", &UpgradeTutorialController::popupImage)
        .Method("ResetMaterials", &UpgradeTutorialController::ResetMaterials)
        .Method("Upgrade", &UpgradeTutorialController::Upgrade);
}

void UpgradeTutorialController::Start() {
    Engine::Context& ctx = Ctx();
    if (ctx.store->HasKey(Key) || TutorialLevel(ctx) != Level) {
        RemoveSelf();
        return;
    }
    // With no later window to stand before, the tutorial has no place in the queue and is removed;
    // the key stays unwritten.
    if (!Queue()) RemoveSelf();
}

bool UpgradeTutorialController::Queue() {
    UIController* hud = UIController::Instance.Get();
    PregameManager::PregameWindowManager* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
    if (!queue) return false;
    const PregameManager::PregameWindow* panel = hud->weaponSelectWindow.Get();
    const PregameManager::PregameWindow* hint = hud->pageSwiper.Get();
    // The search starts after the current window, so a panel already shown is not matched, and
    // whichever of the panel and the hint comes first decides the slot. The null check on w
    // matters because panel and hint may be null themselves, and an empty slot would then compare
    // equal to them.
    for (int i = queue->CurrentIndex() + 1; i < queue->WindowsCount(); ++i) {
        const PregameManager::PregameWindow* w = queue->WindowAt(i);
        if (w && (w == panel || w == hint)) {
            queue->AddWindowHandler(this, i);
            return true;
        }
    }
    return false;
}

// Destroys the hand and the block layer through their own handles, so they go even when they are
// not children of this object. It does not touch the queue, so Show has to pass the queue on
// before calling it.
void UpgradeTutorialController::RemoveSelf() {
    Engine::Context& ctx = Ctx();
    if (Engine::GameObject* b = blockLayer.Get()) ctx.Destroy(b);
    if (Engine::Image* h = hand.Get()) ctx.Destroy(&h->GetGameObject());
    ctx.Destroy(&GetGameObject());
    ResetMaterials();
}

// Chooses the weapon before changing anything on screen, so the early exit has no dimming or block
// layer to undo.
void UpgradeTutorialController::Show() {
    Engine::Context& ctx = Ctx();
    WeaponButton* pointed = FirstUpgradable();
    if (!pointed) {
        // Nothing the player could do here: the queue goes on and the tutorial waits for another day.
        ctx.log.Info("UpgradeTutorialController: no upgrade the money covers; the tutorial is not shown");
        // The qualified calls bypass this class's own Hide, which would store the key and end the
        // tutorial for good.
        PregameWindow::Show();
        PregameWindow::Hide();
        RemoveSelf();
        return;
    }
    // Kept as a handle because the tap comes later, when the button may no longer exist.
    _pointed = pointed;
    // The weapon bar in view at once, as the swipe hint has it.
    if (UIController* hud = UIController::Instance.Get()) {
        if (WeaponSelectWindow* window = hud->weaponSelectWindow.Get()) {
            if (Engine::GameObject* panel = window->weaponsPanelDomain.Get()) panel->SetActive(true);
            window->ShowFlawlesly();
        }
    }
    if (Engine::GameObject* b = blockLayer.Get()) b->SetActive(true);
    if (Engine::Image* h = hand.Get()) {
        if (auto* rect = pointed->upgradeButton->GetGameObject().GetComponent<Engine::RectTransform>()) {
            // Read after the bar was brought into view above, so the corners belong to the button
            // where the player sees it. Corners 0 and 2 lie opposite each other and their mean is
            // the centre: x values of 100 and 180 put the hand at 140.
            const auto corners = rect->GetWorldCorners();
            h->GetRectTransform().SyncChain();
            h->GetTransform().SetPosition(
                {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0.0f});
        }
        // Hide can destroy the hand within the one-second delay, so the callback looks it up
        // again.
        const Engine::Handle<Engine::Image> handHandle(h);
        ctx.tweens
            .DelayedCall(ShowDelay,
                         [handHandle] {
                             if (Engine::Image* i = handHandle.Get())
                                 if (auto* animator = i->GetGameObject().GetComponent<Engine::Animator>())
                                     animator->SetEnabled(true);
                         })
            .SetTarget(this);
    }
    // After the shared delay of 1 s the hand is fully visible at 1.5 s, while the two backgrounds
    // reach their alphas at 1.25 s.
    FadeFrom(hand.Get(), 0.0f, 1.0f, HandFadeSeconds, ShowDelay);
    FadeFrom(popupBg.Get(), 0.0f, PopupBgAlpha, FadeSeconds, ShowDelay);
    FadeFrom(bg.Get(), 0.0f, BgAlpha, FadeSeconds, ShowDelay);
    if (Engine::Image* popup = popupImage.Get()) {
        // The popup comes to the middle of the tutorial's own rectangle (the whole screen); `step` is
        // how far it came, so hiding carries it on as far again.
        const float centre = GetTransform().Position().x;
        // A popup starting at x 1500 with the centre at 500 gives a step of 1000; Hide later moves
        // it from 500 to -500, out on the opposite side.
        step = popup->GetTransform().Position().x - centre;
        Engine::DOMoveX(popup->GetTransform(), centre, FadeSeconds).SetDelay(ShowDelay).SetUpdate(true);
    }
    PregameWindow::Show();
}

WeaponButton* UpgradeTutorialController::Pointed() const {
    return _pointed.Get();
}

void UpgradeTutorialController::Upgrade() {
    // A second tap while the tutorial is closing must not buy another upgrade.
    if (_hiding) return;
    // The money is checked again because it may have changed since Show chose this weapon.
    if (WeaponButton* b = _pointed.Get(); b && b->EnoughMoneyForUpgrade()) b->UpgradeWeapon();
    Hide();
}

void UpgradeTutorialController::Hide() {
    if (_hiding) return;
    // Set before the closing work starts, so a repeated call returns at once while the object
    // waits to be destroyed.
    _hiding = true;
    Engine::Context& ctx = Ctx();
    ResetMaterials();
    ctx.store->SetString(Key, PassedValue); // saved with the next save of the store
    // The queue goes on first: the tutorial's own object goes below, and with it anything that
    // would have advanced the queue later.
    PregameWindow::Hide();
    if (Engine::Image* h = hand.Get()) ctx.Destroy(&h->GetGameObject());
    if (Engine::GameObject* b = blockLayer.Get()) ctx.Destroy(b);
    // The dimming is not tweened out: it stays for 0.25 s and then drops to zero at once, just as
    // the popup's delayed slide begins.
    const Engine::Handle<Engine::Image> bgHandle(bg.Get());
    const Engine::Handle<Engine::Image> popupBgHandle(popupBg.Get());
    ctx.tweens
        .DelayedCall(FadeSeconds,
                     [bgHandle, popupBgHandle] {
                         if (Engine::Image* i = bgHandle.Get()) i->color.a = 0.0f;
                         if (Engine::Image* i = popupBgHandle.Get()) i->color.a = 0.0f;
                     })
        .SetTarget(this);
    // Without a popup there is no slide to wait for, so the object goes right away.
    Engine::Image* popup = popupImage.Get();
    if (!popup) {
        ctx.Destroy(&GetGameObject());
        return;
    }
    Engine::Transform& t = popup->GetTransform();
    const Engine::Handle<UpgradeTutorialController> self(this);
    // The slide runs from 0.25 s to 0.5 s after Hide, and the object is destroyed only on
    // completion so that the popup is not cut off midway.
    Engine::DOMoveX(t, t.Position().x - step, FadeSeconds)
        .SetDelay(FadeSeconds)
        .SetUpdate(true)
        .OnComplete([self] {
            if (UpgradeTutorialController* u = self.Get()) u->Ctx().Destroy(&u->GetGameObject());
        });
}

void UpgradeTutorialController::ResetMaterials() {
    // Our interface graphics carry no highlighting material: there is nothing to put back.
}

} // namespace UI::Tutorials
