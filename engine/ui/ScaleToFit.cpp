/*
 * Finds the largest uniform scale, up to maxScale, at which an element's unscaled rectangle fits
 * its parent's, and writes it to the Transform.
 */
#include "engine/ui/ScaleToFit.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

float ScaleToFit::FitScale(const Rect& rect, const Rect& parentRect) const {
    float scale = maxScale;
    // A 200 by 100 rectangle in a 100 by 100 parent gives 0.5.
    if (rect.width > 0.0f) scale = std::min(scale, parentRect.width / rect.width);
    if (rect.height > 0.0f) scale = std::min(scale, parentRect.height / rect.height);
    return std::max(scale, 0.0f);
}

void ScaleToFit::Fit(RectTransform& rect, const Rect& parentRect) const {
    const float s = FitScale(rect.ComputeRect(parentRect), parentRect);
    const Vector3 scale{s, s, 1.0f};
    if (rect.GetTransform().LocalScale() != scale) rect.GetTransform().SetLocalScale(scale);
}

} // namespace Engine
