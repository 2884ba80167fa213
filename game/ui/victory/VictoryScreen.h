#pragma once

#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"

namespace UI::VictoryUI {

class VictoryUIController;

// One full-screen step of the screen-by-screen victory presentation. The screens are windows of the
// presentation's own queue: hiding a screen shows the next, and every step scrolls the strip of
// screens one screen to the left, so a screen stays active (visible) after it hides.
//
// Init (the controller, then Prepare) → Show (queued) → the player's answer → Hide.
class VictoryScreen : public PregameManager::PregameWindow {
public:
    Engine::Handle<VictoryUIController> controller;

    // Stores the controller and prepares the screen for this victory.
    void Init(VictoryUIController& victory);
    virtual void Prepare() = 0;
    // The screen's main button.
    virtual void OnNextScreenButtonClicked() = 0;
    // Advances the queue; the screen's object stays active.
    void Hide() override;

protected:
    VictoryScreen() { NeedToDisableOnHide = true; }
};

} // namespace UI::VictoryUI
