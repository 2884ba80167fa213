/*
 * Passes showing and hiding on to the HUD controller's background fade, and does nothing while the
 * controller's handle is empty.
 */
#include "game/ui/WindowOnLose.h"

#include "engine/content/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIController.h"

namespace UI {

// _selectedWeapon is not in this table, so content cannot set it through these bindings.
void WindowOnLose::Fields(Engine::FieldTable<WindowOnLose>& t) {
    t.Field("uiController", &WindowOnLose::uiController)
        .Field("icon", &WindowOnLose::icon)
        .Field("button", &WindowOnLose::button)
        .Field("sideButton", &WindowOnLose::sideButton)
        .Method("Show", &WindowOnLose::Show)
        .Method("Hide", &WindowOnLose::Hide)
        .Method("OnAdClick", &WindowOnLose::OnAdClick);
}

void WindowOnLose::Show() {
    if (UIController* c = uiController.Get()) c->FadeInBG(false);
}

void WindowOnLose::Hide() {
    if (UIController* c = uiController.Get()) c->FadeOutBG();
}

// The empty body gives the "OnAdClick" binding a method to call.
void WindowOnLose::OnAdClick(bool) {}

} // namespace UI
