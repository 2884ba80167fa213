/*
 * Shows and hides one window, with each first hide passing control on to the owning queue.
 */
#include "game/ui/PregameWindow.h"

#include "engine/core/GameObject.h"
#include "game/ui/PregameWindowManager.h"

namespace UI::PregameManager {

void PregameWindow::Show() {
    _hidden = false;
    GetGameObject().SetActive(true);
    OnShowed.Invoke();
}

void PregameWindow::Hide() {
    if (_hidden) return;
    if (NeedToDisableOnHide) GetGameObject().SetActive(false);
    // Set before the queue moves on, so a Hide called again from there returns at once.
    _hidden = true;
    if (PregameWindowManager* owner = Owner.Get()) owner->NextWindow();
}

} // namespace UI::PregameManager
