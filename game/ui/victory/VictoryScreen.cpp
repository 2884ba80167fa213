#include "game/ui/victory/VictoryScreen.h"

#include "engine/core/GameObject.h"
#include "game/ui/victory/VictoryUIController.h"

namespace UI::VictoryUI {

void VictoryScreen::Init(VictoryUIController& victory) {
    controller = &victory;
    Prepare();
}

void VictoryScreen::Hide() {
    PregameWindow::Hide();
    // The strip of screens scrolls on: this one stays in view as it leaves.
    GetGameObject().SetActive(true);
}

} // namespace UI::VictoryUI
