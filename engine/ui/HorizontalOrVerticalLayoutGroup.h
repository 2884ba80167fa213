#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

template <typename T> class FieldTable;

// Places the children in a row (horizontal) or a column (vertical), spacing apart, in sibling order.
//
// Along the row: a child's size is its own (sizeDelta) unless the group controls it, in which case it
// is its LayoutElement's preferred size (squeezed toward the min size when the row is short). Surplus
// space goes to flexible children (force-expand makes every child flexible); with none flexible, the
// whole row is placed by the alignment. Across the row: a controlled child takes its preferred size,
// or the whole inner size when flexible; an uncontrolled one keeps its size and is aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t);
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(const Rect& rect) override;
    float MinSize(int axis) const override { return Totals(axis).min; }
    float PreferredSize(int axis) const override { return Totals(axis).preferred; }

protected:
    virtual bool IsVertical() const = 0;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    ChildSizes Totals(int axis) const;
    ChildSizes Totals(int axis, const std::vector<RectTransform*>& children) const;

    std::vector<RectTransform*> children; // scratch, refilled by each Arrange
};

} // namespace Engine
