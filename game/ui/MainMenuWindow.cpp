/*
 * Slides a menu panel in and out as one window of the pre-game queue and blinks its label. Awake
 * parks the panel at the hidden height and starts the blinking, and Start queues the window. Show
 * and Hide then switch the click layer and move the panel, with _shown pairing them.
 */
#include "game/ui/MainMenuWindow.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI::MainMenu {

namespace {
// Fading out and back takes 0.5 s each, so the label rests at full alpha for about 1 s of every 2
// s.
constexpr float BlinkPeriod = 2.0f;
constexpr float BlinkHalf = 0.5f;
} // namespace

void MainMenuWindow::Fields(Engine::FieldTable<MainMenuWindow>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("domain", &MainMenuWindow::domain)
        .Field("clickLayer", &MainMenuWindow::clickLayer)
        .Field("tapToPlay", &MainMenuWindow::tapToPlay);
}

void MainMenuWindow::Awake() {
    NeedToDisableOnHide = false;
    if (Engine::Transform* panel = domain.Get()) panel->SetLocalPosition({0.0f, HiddenHeight, 0.0f});
    StartCoroutine(BlinkTapToPlay());
}

void MainMenuWindow::Start() {
    // First in the queue; the HUD starts showing it 0.25 s after its own start.
    UIController* hud = UIController::Instance.Get();
    // Joins only while the queue's current index is below 0 and no Owner is set; without a HUD or
    // a queue the window is not added.
    if (PregameManager::PregameWindowManager* queue = hud ? hud->pregameWindowManager.Get() : nullptr)
        if (!Owner && queue->CurrentIndex() < 0) queue->AddWindowHandler(this, 0);
}

Engine::Task MainMenuWindow::BlinkTapToPlay() {
    Engine::Handle<MainMenuWindow> self(this);
    while (true) {
        // Waits in real time, so a paused game does not hold up the loop.
        co_await Engine::WaitForSecondsRealtime{BlinkPeriod};
        // The window may be gone after the wait, so the handle is resolved anew on each round.
        MainMenuWindow* w = self.Get();
        if (!w) co_return;
        if (Engine::Text* label = w->tapToPlay.Get()) {
            // The label can disappear during the fade out, so the callback holds a handle and not
            // the pointer.
            Engine::Handle<Engine::Text> kept(label);
            Base::Helpers::DOFadeAlpha(*label, 0.0f, BlinkHalf).SetUpdate(true).OnComplete([kept] {
                if (Engine::Text* l = kept.Get())
                    Base::Helpers::DOFadeAlpha(*l, 1.0f, BlinkHalf).SetUpdate(true);
            });
        }
    }
}

void MainMenuWindow::Show() {
    _shown = true;
    if (Engine::GameObject* layer = clickLayer.Get()) layer->SetActive(true);
    if (Engine::Transform* panel = domain.Get()) Engine::DOLocalMoveY(*panel, ShownHeight, MoveSeconds);
    PregameWindow::Show();
}

void MainMenuWindow::Hide() {
    // A Hide without a Show before it, or a second one in a row, neither plays the sound nor
    // reaches the base class.
    if (!_shown) return;
    _shown = false;
    if (Engine::GameObject* layer = clickLayer.Get()) layer->SetActive(false);
    PopupMotion::Sound(*this, "Button");
    if (Engine::Transform* panel = domain.Get()) Engine::DOLocalMoveY(*panel, HiddenHeight, MoveSeconds);
    PregameWindow::Hide();
}

} // namespace UI::MainMenu
