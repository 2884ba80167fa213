/*
 * Shows the earned money next to a running spinner and lets the player leave by the spin or by
 * continue. Prepare hides the pieces and connects the spinner to the controller and to the
 * rewarded button; Show reveals everything after half a second and starts the spin. The two exits
 * compete through the controller's TakeExit: the spinner asks for it through canLeave, continue
 * asks for it directly. Prepare must run before Show, as the reveal grows pieces that Prepare
 * scaled to zero.
 */
#include "game/ui/victory/MoneySpinScreen.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/victory/VictoryUIController.h"

#include <string>

namespace UI::VictoryUI {

namespace {
void ScaleTo(Engine::Component* c, float s) {
    if (c) c->GetTransform().SetLocalScale({s, s, s});
}
} // namespace

void MoneySpinScreen::Fields(Engine::FieldTable<MoneySpinScreen>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("moneyIcon", &MoneySpinScreen::moneyIcon)
        .Field("moneyLabel", &MoneySpinScreen::moneyLabel)
        .Field("targetMoneyPoint", &MoneySpinScreen::targetMoneyPoint)
        .Field("spinController", &MoneySpinScreen::spinController)
        .Field("spinButton", &MoneySpinScreen::spinButton)
        .Field("continueButton", &MoneySpinScreen::continueButton)
        .Field("aura", &MoneySpinScreen::aura)
        .Field("lootBg", &MoneySpinScreen::lootBg)
        .Field("chestPosition", &MoneySpinScreen::chestPosition)
        .Method("OnSpinButtonPress", &MoneySpinScreen::OnSpinButtonPress)
        .Method("OnNextScreenButtonClicked", &MoneySpinScreen::OnNextScreenButtonClicked);
}

void MoneySpinScreen::Prepare() {
    for (const auto& h : {aura, lootBg})
        if (Engine::Image* i = h.Get()) i->color = Engine::Color{1, 1, 1, 0};
    VictoryUIController* v = controller.Get();
    if (Engine::Text* label = moneyLabel.Get()) label->text = std::to_string(v ? v->EarnedMoney() : 0);
    Engine::Vector3 p = GetTransform().LocalPosition();
    p.y = 0.0f;
    GetTransform().SetLocalPosition(p);
    ScaleTo(moneyIcon.Get(), 0.0f);
    ScaleTo(spinButton.Get(), 0.0f);
    ScaleTo(continueButton.Get(), 0.0f);
    // The spin's result may leave only while the presentation has not left by continue.
    if (SpinController* spinner = spinController.Get()) {
        Engine::Handle<VictoryUIController> owner = controller;
        // Without a live controller there is no competing exit to ask about, so leaving is
        // allowed.
        spinner->canLeave = [owner] {
            VictoryUIController* c = owner.Get();
            return !c || c->TakeExit();
        };
        if (RewardedButton* rewarded = spinner->spinButton.Get()) {
            Engine::Handle<SpinController> s(spinner);
            // The button's watched result goes straight to the spinner, not through this screen's
            // OnSpinButtonPress.
            rewarded->AddListener([s](bool watched) {
                if (SpinController* c = s.Get()) c->OnSpinButtonPress(watched);
            });
        }
    }
}

void MoneySpinScreen::Show() {
    VictoryScreen::Show();
    if (UIController* hud = UIController::Instance.Get())
        if (Engine::Transform* at = chestPosition.Get()) hud->MoveChestTo(at->Position());
    Engine::Handle<MoneySpinScreen> self(this);
    Ctx().tweens.DelayedCall(0.5f, [self] {
        MoneySpinScreen* s = self.Get();
        // Without a controller the earned amount is unknown, so the whole reveal is skipped and
        // the spin does not start.
        VictoryUIController* v = s ? s->controller.Get() : nullptr;
        if (!v) return;
        if (Engine::Image* a = s->aura.Get()) Base::Helpers::DOFadeAlpha(*a, 0.254902f, 0.25f);
        if (Engine::Image* b = s->lootBg.Get()) Base::Helpers::DOFadeAlpha(*b, 0.6f, 0.25f);
        Engine::Image* coin = s->moneyIcon.Get();
        // The coin grows from zero to the target's own scale while it flies, so the target marker
        // sets its final size as well as its place.
        if (Engine::Transform* target = s->targetMoneyPoint.Get(); coin && target) {
            Engine::DOMove(coin->GetTransform(), target->Position(), 0.5f).SetDelay(0.1f);
            Engine::DOScale(coin->GetTransform(), target->LocalScale(), 0.5f).SetDelay(0.1f);
        }
        // The spinner starts with the reveal, before any press, and takes the earned money as its
        // amount.
        if (SpinController* spinner = s->spinController.Get())
            spinner->Spin(static_cast<float>(v->EarnedMoney()));
        if (Engine::Button* b = s->spinButton.Get()) {
            Engine::Handle<Engine::Transform> pulsing(&b->GetTransform());
            // The pulse waits for the growth to end, since both change the same scale.
            Engine::DOScale(b->GetTransform(), 1.45f, 0.5f).OnComplete([pulsing] {
                if (Engine::Transform* p = pulsing.Get()) Base::Helpers::DOLoopedPulse(*p);
            });
        }
        // Counted from Show, the spin button is full size at 1 s, while continue starts growing at
        // 1.5 s and is full size at 2 s.
        if (Engine::Button* b = s->continueButton.Get())
            Engine::DOScale(b->GetTransform(), 1.45f, 0.5f).SetDelay(1.0f);
    });
}

void MoneySpinScreen::StopButtons() {
    for (const auto& b : {spinButton, continueButton})
        if (Engine::Button* button = b.Get()) button->interactable = false;
}

// Gives only feedback and locks both buttons; the outcome of the press reaches the spinner through
// the listener added in Prepare.
void MoneySpinScreen::OnSpinButtonPress() {
    VictoryFeedback::Sound(Ctx(), "Button");
    StopButtons();
    VictoryFeedback::LightHaptic(Ctx());
}

void MoneySpinScreen::OnNextScreenButtonClicked() {
    VictoryUIController* v = controller.Get();
    // When the spin's result has already taken the exit, the tap ends here with no sound, payment
    // or level load.
    if (v && !v->TakeExit()) return;
    VictoryFeedback::Sound(Ctx(), "Button");
    StopButtons();
    VictoryFeedback::LightHaptic(Ctx());
    // Stopped before the payment and the level load, since the spinner has been running since the
    // reveal.
    if (SpinController* spinner = spinController.Get()) spinner->StopSpinning();
    // Continue pays the plain earned amount, whatever the spinner was showing. Without a
    // controller nothing is paid, but the next level still loads.
    if (v) v->PayPrize(v->EarnedMoney(), LevelsData::Money::MoneyEarnLevelPrize);
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) loader->LoadNext(true);
}

} // namespace UI::VictoryUI
