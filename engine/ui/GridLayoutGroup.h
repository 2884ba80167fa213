#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

enum class GridAxis { Horizontal, Vertical };
void EnumNames(EnumTable<GridAxis>& t);
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
void EnumNames(EnumTable<GridConstraint>& t);

// Places the children in cells of cellSize, filling rows first (startAxis horizontal) or columns
// first, starting at the top-left. Flexible fits as many cells along the start axis as the rectangle
// holds (at least one); the fixed constraints take constraintCount (at least 1). The block of used
// cells is placed by the alignment. Every child is sized to the cell.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Fields(FieldTable<GridLayoutGroup>& t);
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(const Rect& rect) override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;

private:
    // Columns and rows for n children in a rectangle of the given size.
    void Grid(int n, Vector2 size, int& columns, int& rows) const;

    std::vector<RectTransform*> children;
};

} // namespace Engine
