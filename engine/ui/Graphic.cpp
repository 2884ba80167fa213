/*
 * Derives a graphic's rectangle, canvas and final colour from its object and that object's
 * ancestors on each call, caching none of them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    // Alpha 0.8 under an inherited 0.5 draws at 0.4.
    c.a *= CanvasGroup::InheritedAlpha(GetGameObject());
    return c;
}

} // namespace Engine
