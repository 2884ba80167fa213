/*
 * Lays children out in equal cells. Grid turns the child count and constraint into columns and
 * rows; Arrange gives it the real rectangle, while PreferredSize has none and picks a near-square
 * block when flexible. The base class filters the children, aligns the block and writes the
 * positions.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up for positive operands: 7 children in 3 columns give 9 / 3 = 3 rows.
    return (a + b - 1) / b;
}

// How many cells of `cell` with `gap` between them fit in `space`; at least 1. The small slack keeps
// an exact fit from being lost to rounding.
int Fit(float space, float cell, float gap) {
    const float step = cell + gap;
    // Cell and gap may cancel out or go negative, which would make the division below meaningless.
    if (!(step > 0)) return 1;
    // The last cell has no gap after it, so one gap is added to the space: 320 with cells of 100
    // and gap 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
}
} // namespace

void GridLayoutGroup::Grid(int n, Vector2 size, int& columns, int& rows) const {
    // Both counts are kept at 1 or more, so no later division is by zero.
    const int count = std::max(1, constraintCount);
    const int cells = std::max(1, n);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(cells, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(cells, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        // Capped at the child count so that alignment sees only used columns: 2 children with room
        // for 5 make a block 2 wide.
        columns = std::min(cells, Fit(size.x - padding.Horizontal(), cellSize.x, spacing.x));
        rows = CeilDiv(cells, columns);
    } else {
        rows = std::min(cells, Fit(size.y - padding.Vertical(), cellSize.y, spacing.y));
        columns = CeilDiv(cells, rows);
    }
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    GetLayoutChildren(children);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    Grid(n, rect.Size(), columns, rows);
    // A fixed count is kept even with fewer children, so the aligned block can include empty
    // cells.
    const Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x,
                           rows * cellSize.y + (rows - 1) * spacing.y};
    const float x0 = StartOffset(0, rect.width, required.x);
    const float y0 = StartOffset(1, rect.height, required.y);
    for (int i = 0; i < n; ++i) {
        const bool rowsFirst = startAxis == GridAxis::Horizontal;
        // With i = 5 and 3 per line, filling rows gives column 2, row 1; filling columns gives
        // column 1, row 2.
        const int column = rowsFirst ? i % columns : i / rows;
        const int row = rowsFirst ? i / columns : i % rows;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, x0 + column * (cellSize.x + spacing.x),
                          cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, y0 + row * (cellSize.y + spacing.y),
                          cellSize.y);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    std::vector<RectTransform*> list;
    GetLayoutChildren(list);
    const int n = std::max(1, static_cast<int>(list.size()));
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::Flexible) {
        // Unconstrained: as square a block as the count allows.
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        // Five children give 3 columns and 2 rows.
        rows = CeilDiv(n, columns);
    } else {
        // The empty size is harmless here because the fixed constraints don't read it.
        Grid(n, {}, columns, rows);
    }
    if (axis == 0) return padding.Horizontal() + columns * cellSize.x + (columns - 1) * spacing.x;
    return padding.Vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

float GridLayoutGroup::MinSize(int axis) const {
    if (constraint == GridConstraint::Flexible)
        return axis == 0 ? padding.Horizontal() + cellSize.x : padding.Vertical() + cellSize.y;
    return PreferredSize(axis);
}

} // namespace Engine
