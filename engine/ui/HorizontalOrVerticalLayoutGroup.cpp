/*
 * Sizes and places children in a row or column, treating each axis on its own. Totals sums the
 * children's sizes along the row and takes the largest across it; the result answers the group's
 * own min and preferred size and tells Arrange how much space to share out. Arrange collects the
 * children once, works out a slot for each and writes it through SetChildAlongAxis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

LayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    std::vector<RectTransform*> list;
    GetLayoutChildren(list);
    return Totals(axis, list);
}

LayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::Totals(int axis, const std::vector<RectTransform*>& list) const {
    // True for axis 0 in a horizontal group and axis 1 in a vertical one.
    const bool along = (axis == 1) == IsVertical();
    ChildSizes total;
    for (const RectTransform* child : list) {
        const ChildSizes s = GetChildSizes(*child, axis, Controls(axis), Expands(axis));
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // Three children with spacing 10 add 20. The size check also keeps the unsigned subtraction
    // from wrapping on an empty list.
    if (along && list.size() > 1) {
        const float gaps = spacing * static_cast<float>(list.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    // Padding goes into min and preferred but not flexible, which is a weight and not a length.
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect) {
    GetLayoutChildren(children);
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? rect.width : rect.height;
        const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
        const float align = AlignmentOnAxis(axis);
        const bool control = Controls(axis);
        const bool expand = Expands(axis);
        if ((axis == 1) == IsVertical()) {
            const ChildSizes total = Totals(axis, children);
            float pos = axis == 0 ? padding.left : padding.top;
            float flexibleMultiplier = 0;
            const float surplus = size - total.preferred;
            if (surplus > 0) {
                // StartOffset takes the padding off the rectangle itself, so it must come off the
                // total here or it would count twice.
                if (total.flexible == 0)
                    pos = StartOffset(axis, size, total.preferred - pad);
                else
                    flexibleMultiplier = surplus / total.flexible;
            }
            // How far each child grows from min to preferred: totals of 100 and 200 in a size of
            // 150 give 0.5. Equal totals would divide by zero, so they take 0, which yields the
            // same sizes.
            const float minToPreferred =
                total.min != total.preferred
                    ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min))
                    : 0.0f;
            for (RectTransform* child : children) {
                const ChildSizes s = GetChildSizes(*child, axis, control, expand);
                // A surplus of 60 over flexible shares 1 and 2 gives a multiplier of 20, so the
                // children gain 20 and 40.
                const float childSize = Mathf::LerpUnclamped(s.min, s.preferred, minToPreferred) +
                                        s.flexible * flexibleMultiplier;
                if (control) {
                    SetChildAlongAxis(*child, axis, pos, childSize);
                } else {
                    const float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                    // An uncontrolled child keeps its size and is aligned inside its slot: 60 in a
                    // slot of 100 at 0.5 moves by 20.
                    SetChildAlongAxis(*child, axis, pos + (childSize - own) * align);
                }
                pos += childSize + spacing;
            }
        } else {
            const float inner = size - pad;
            for (RectTransform* child : children) {
                const ChildSizes s = GetChildSizes(*child, axis, control, expand);
                // A flexible child fills the inner size and others stop at preferred, but min wins
                // even when it overflows: inner 80 with min 100 gives 100. The inner max keeps the
                // upper bound from falling below the lower, which std::clamp requires.
                const float required =
                    std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
                const float start = StartOffset(axis, size, required);
                if (control) {
                    SetChildAlongAxis(*child, axis, start, required);
                } else {
                    const float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                    SetChildAlongAxis(*child, axis, start + (required - own) * align);
                }
            }
        }
    }
}

} // namespace Engine
