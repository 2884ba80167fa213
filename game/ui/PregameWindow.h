#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"

namespace UI::PregameManager {

class PregameWindowManager;

// The base of the windows that open one after another before a level's wave starts (the queue is
// PregameWindowManager). Shown → hidden once per level: a second Hide does nothing, so a window
// hidden twice advances the queue once. Only the hide of the window the queue has on screen advances
// it: a window hidden before its turn (the weapon panel slid away when the level starts early) leaves
// the window on screen in place, and the queue passes over it when its turn comes. Subclasses
// override Show and Hide and call the base.
class PregameWindow : public Engine::Component {
public:
    // The queue that holds the window; set when it is queued.
    Engine::Handle<PregameWindowManager> Owner;
    // Hiding deactivates the window's scene object.
    bool NeedToDisableOnHide = true;
    // Seconds after this window hides before the next window opens.
    float postDelay = 0.0f;
    // Invoked each time the window is shown.
    Engine::EventList<> OnShowed;

    // Activates the window's object and raises OnShowed.
    virtual void Show();
    // Deactivates the object (when NeedToDisableOnHide) and, when this is the queue's window on
    // screen, advances the queue; once only.
    virtual void Hide();

    bool IsHidden() const { return _hidden; }
    // Shown and not hidden since.
    bool IsOpen() const { return _open; }

    static void Fields(Engine::FieldTable<PregameWindow>& t) {
        t.Field("NeedToDisableOnHide", &PregameWindow::NeedToDisableOnHide)
            .Field("postDelay", &PregameWindow::postDelay)
            .Field("OnShowed", &PregameWindow::OnShowed)
            .Method("Show", &PregameWindow::Show)
            .Method("Hide", &PregameWindow::Hide);
    }

protected:
    PregameWindow() = default;
    // For a window that opens without raising OnShowed: it is on screen as Show would leave it, so
    // its Hide advances the queue.
    void MarkShown() {
        _hidden = false;
        _open = true;
    }

private:
    bool _hidden = false;
    bool _open = false;
};

} // namespace UI::PregameManager
