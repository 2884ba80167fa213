/*
 * Turns pointer callbacks into the flags `pressed`, `hovered` and `pressedWhileInteractable`, and
 * turns those into a tint once per LateUpdate. Interactability is worked out afresh on each query,
 * so a canvas group that changes takes effect without notifying the button. A click needs that
 * test to pass both at the press and at the click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InheritedInteractable(GetGameObject());
}

// The order of the tests is the priority: a pressed button that stops being interactable shows as
// Disabled.
ButtonState Button::State() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (pressed) return ButtonState::Pressed;
    if (hovered) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void Button::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == ButtonTransition::None) {
        g->tint = Color::White();
        return;
    }
    switch (State()) {
    case ButtonState::Normal:
        g->tint = normalColor;
        break;
    case ButtonState::Highlighted:
        g->tint = highlightedColor;
        break;
    case ButtonState::Pressed:
        g->tint = pressedColor;
        break;
    case ButtonState::Disabled:
        g->tint = disabledColor;
        break;
    }
}

void Button::OnPointerDown(PointerEventData&) {
    pressed = true;
    pressedWhileInteractable = IsInteractable();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed = false;
}

// EventSystem sends OnPointerUp before the click, so the remembered press is cleared here and not
// there.
void Button::OnPointerClick(PointerEventData&) {
    const bool fire = pressedWhileInteractable && IsInteractable();
    pressedWhileInteractable = false;
    if (fire) onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered = true;
}
void Button::OnPointerExit(PointerEventData&) {
    hovered = false;
}

} // namespace Engine
