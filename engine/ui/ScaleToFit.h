#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

template <typename T> class FieldTable;

class RectTransform;

// Scales its element uniformly so that its rectangle fits inside its parent's, never above maxScale:
// a panel laid out for a portrait screen stays whole, centred on its pivot, on a wide or short one.
// Runs in the canvas's layout pass, after the element's own rectangle is set; taps and drawing both
// follow the scale, as they follow any transform.
class ScaleToFit final : public Component {
public:
    static void Fields(FieldTable<ScaleToFit>& t);
    float maxScale = 1.0f;

    // The scale that fits `rect` inside `parentRect` (1 for an empty rectangle), at most maxScale.
    float FitScale(const Rect& rect, const Rect& parentRect) const;
    void Fit(RectTransform& rect, const Rect& parentRect) const;
};

} // namespace Engine
