#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

template <typename T> class FieldTable;

class Canvas;
class RectTransform;

// The base of everything an interface draws: a colour with alpha over the element's rectangle.
// Raycasts hit an enabled graphic on an active object when raycastTarget is set, whatever its alpha
// (an invisible graphic still catches taps, as overlays that block touches rely on).
class Graphic : public Component {
public:
    static void Fields(FieldTable<Graphic>& t);
    Color color = Color::White();
    bool raycastTarget = true;
    // A multiplier set at run time by a Button's colour transition; not editor data.
    Color tint = Color::White();

    void Awake() override;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // What a front-end draws: colour × tint, alpha also times the inherited canvas-group alpha.
    Color DrawColor() const;
};

} // namespace Engine
