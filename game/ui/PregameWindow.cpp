/*
 * Keeps a window's open and hidden flags and hands the turn back to the queue when the window on
 * screen hides.
 */
#include "game/ui/PregameWindow.h"

#include "engine/core/GameObject.h"
#include "game/ui/PregameWindowManager.h"

namespace UI::PregameManager {

void PregameWindow::Show() {
    _hidden = false;
    _open = true;
    GetGameObject().SetActive(true);
    OnShowed.Invoke();
}

void PregameWindow::Hide() {
    if (_hidden) return;
    if (NeedToDisableOnHide) GetGameObject().SetActive(false);
    _hidden = true;
    // Remembered before the flag is cleared; a window never opened must not advance the queue.
    const bool wasOpen = _open;
    _open = false;
    PregameWindowManager* owner = Owner.Get();
    // Another window's turn is not this window's to end.
    if (owner && wasOpen && owner->IsCurrent(*this)) owner->NextWindow();
}

} // namespace UI::PregameManager
