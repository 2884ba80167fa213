/*
 * Holds the steps layout groups share: choosing which children take part, reading the sizes they
 * ask for, and turning an offset from the top-left into anchors and positions. A group collects
 * its children first, finds where its content starts with StartOffset, then writes each child with
 * SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void LayoutGroup::GetLayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveInHierarchy() || go.IsDestroyed()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = go.GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
}

LayoutGroup::ChildSizes LayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                   bool forceExpand) {
    ChildSizes s;
    if (!controlSize) {
        // Equal min and preferred mean an uncontrolled child's slot is never squeezed.
        s.min = s.preferred = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    } else if (auto* e = child.GetComponent<LayoutElement>(); e && e->Enabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Unset values of -1 become 0, and preferred never falls below min: min 50 with preferred
        // unset gives 50 for both.
        s.min = std::max(0.0f, min);
        s.preferred = std::max(s.min, preferred);
        s.flexible = std::max(0.0f, flexible);
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) {
        // Joining both anchors at the left edge makes sizeDelta the actual width. The size is set
        // before the position, which depends on it: pos 10, width 100 and pivot 0.5 give 60.
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        if (size >= 0) child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + child.sizeDelta.x * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        if (size >= 0) child.sizeDelta.y = size;
        // pos runs down from the top while y points up, hence the signs: pos 10, height 40 and
        // pivot 0.5 give -30.
        child.anchoredPosition.y = -pos - child.sizeDelta.y * (1.0f - child.pivot.y);
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const Vector2 f = TextAnchorFraction(childAlignment);
    return axis == 0 ? f.x : f.y;
}

float LayoutGroup::StartOffset(int axis, float rectSize, float required) const {
    const float lead = axis == 0 ? padding.left : padding.top;
    const float inner = rectSize - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Content larger than the inner space gives a negative shift, so centred content overflows
    // equally on both sides.
    return lead + (inner - required) * AlignmentOnAxis(axis);
}

} // namespace Engine
