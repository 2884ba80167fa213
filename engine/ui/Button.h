#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

class Graphic;

enum class ButtonTransition { None, ColorTint };
void EnumNames(EnumTable<ButtonTransition>& t);
enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// A tappable control. It needs a raycast-target graphic on its object or below it to be hit.
// onClick runs once per click: a press and a release on this button with no drag begun in between,
// the button interactable at both (its flag, the canvas groups above it, active and enabled).
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    static void Fields(FieldTable<Button>& t);
    EventList<> onClick;
    bool interactable = true;

    ButtonTransition transition = ButtonTransition::ColorTint;
    // The graphic tinted by the transition; found on the object when not set.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    // Applies the colour transition for the current state. O(depth) for the canvas groups.
    void LateUpdate() override;

    bool IsInteractable() const;
    ButtonState State() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    bool pressed = false;
    bool hovered = false;
    bool pressedWhileInteractable = false;
};

} // namespace Engine
