/*
 * Rewrites an element's sizeDelta, per constrained axis, so that its size matches what its layout
 * group asks for.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit(RectTransform& rect, const Rect& parentRect, const LayoutGroup* group) const {
    if (!group) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        // For a size of 300 in a parent 1000 wide, anchors at 0 and 1 give a sizeDelta of -700;
        // equal anchors give 300.
        const float size = mode == FitMode::MinSize ? group->MinSize(axis) : group->PreferredSize(axis);
        // The sizeDelta that gives this size under the current anchors.
        if (axis == 0)
            rect.sizeDelta.x = size - parentRect.width * (rect.anchorMax.x - rect.anchorMin.x);
        else
            rect.sizeDelta.y = size - parentRect.height * (rect.anchorMax.y - rect.anchorMin.y);
    }
}

} // namespace Engine
