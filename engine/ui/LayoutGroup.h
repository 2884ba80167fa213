#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

template <typename T> class FieldTable;

class RectTransform;

// Arranges the active children of its object (those with a RectTransform and no ignoring
// LayoutElement) inside the rectangle minus the padding. It drives their anchors (to the top-left
// corner) and anchored positions, and their sizes where it controls them. Runs in the canvas's layout
// pass, top-down; cost O(children) per group.
class LayoutGroup : public Component {
public:
    static void Fields(FieldTable<LayoutGroup>& t);
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays the children out in the given rectangle (this object's own).
    virtual void Arrange(const Rect& rect) = 0;
    // The size the children need, padding included, for a content size fitter (axis 0 = x, 1 = y).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;

    void GetLayoutChildren(std::vector<RectTransform*>& out) const;

protected:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    static ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand);
    // Puts the child at `pos` from the rectangle's left (axis 0) or top (axis 1) edge, with `size`
    // along that axis, or keeping its size when size is negative.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
    // Where a block of `required` size (padding excluded) starts along the axis, by the alignment.
    float StartOffset(int axis, float rectSize, float required) const;
    float AlignmentOnAxis(int axis) const;
};

} // namespace Engine
