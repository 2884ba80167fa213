#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

// The crowd's neighbour grid: agents binned by the cell of their centre on the ground plane (x, z),
// rebuilt from the positions every step. A dense grid over the agents' bounding rectangle, filled by
// a counting sort, so each cell's agents lie side by side and a query reads a few short runs of one
// array (no hashing, no linked lists, no duplicates to weed out).
//
// Cost: Build is two passes over the agents plus one over the cells, which are kept at most
// 4 x the agents (the cell side grows past the requested one when the agents are spread far apart);
// Query visits the cells its rectangle touches. No allocation once the buffers have grown.
class CrowdGrid {
public:
    // A point and what a neighbour test reads of it, copied into cell order so that a query reads
    // consecutive memory.
    struct Point {
        float x, y, z;
        float height;
        std::int32_t id;
    };

    // Bins copies of `points` in square cells of side at least `cellSize`. Non-finite coordinates
    // go to an edge of the grid (NaN to the first column or row, infinities to the nearest one), so
    // they are still found by a query there.
    void Build(const std::vector<Point>& points, float cellSize);

    // Visits the cells around (x, z) in square rings, its own cell first, out to the ring that
    // covers `range`, each point at most once. After each ring it calls enough(reach): every point
    // closer than `reach` on the ground has been visited by then, so a caller gathering the nearest
    // points can stop (return true) once it holds them all within `reach`. In a dense crowd this
    // reads a few cells instead of the whole range. Nothing for a non-finite point.
    template <typename Visit, typename Enough>
    void QueryNearest(float x, float z, float range, Visit&& visit, Enough&& enough) const {
        if (cols == 0 || !std::isfinite(x) || !std::isfinite(z) || !(range >= 0)) return;
        const double fx = (static_cast<double>(x) - originX) * invCell;
        const double fz = (static_cast<double>(z) - originZ) * invCell;
        const double flx = std::floor(fx), flz = std::floor(fz);
        // How far the point lies inside its own cell from the nearest side (0 outside the grid's
        // extent along that axis would still be exact: the cells are laid out uniformly).
        const double inside = std::min({fx - flx, flx + 1 - fx, fz - flz, flz + 1 - fz}) * cell;
        // Cells far outside the grid are clamped to a range the loop can count in.
        const auto limit = static_cast<double>(cols + rows + 2);
        const long cx = static_cast<long>(std::clamp(flx, -limit, limit));
        const long cz = static_cast<long>(std::clamp(flz, -limit, limit));
        for (long k = 0;; ++k) {
            const long zTop = cz - k, zBottom = cz + k, xLeft = cx - k, xRight = cx + k;
            const int x0 = static_cast<int>(std::max(xLeft, 0L));
            const int x1 = static_cast<int>(std::min(xRight, static_cast<long>(cols - 1)));
            if (x0 <= x1) {
                if (zTop >= 0 && zTop < rows) VisitRun(static_cast<int>(zTop), x0, x1, visit);
                if (k > 0 && zBottom >= 0 && zBottom < rows)
                    VisitRun(static_cast<int>(zBottom), x0, x1, visit);
            }
            if (k > 0) {
                const int zs = static_cast<int>(std::max(zTop + 1, 0L));
                const int ze = static_cast<int>(std::min(zBottom - 1, static_cast<long>(rows - 1)));
                for (int zr = zs; zr <= ze; ++zr) {
                    if (xLeft >= 0 && xLeft < cols)
                        VisitRun(zr, static_cast<int>(xLeft), static_cast<int>(xLeft), visit);
                    if (xRight >= 0 && xRight < cols)
                        VisitRun(zr, static_cast<int>(xRight), static_cast<int>(xRight), visit);
                }
            }
            const double reach = static_cast<double>(k) * cell + inside;
            if (reach >= range) return;
            // Past every cell of the grid: nothing is left to visit.
            if (xLeft <= 0 && xRight >= cols - 1 && zTop <= 0 && zBottom >= rows - 1) return;
            if (enough(static_cast<float>(reach))) return;
        }
    }

    float CellSize() const { return cell; }
    int Columns() const { return cols; }
    int Rows() const { return rows; }

private:
    template <typename Visit> void VisitRun(int z, int x0, int x1, Visit& visit) const {
        const std::uint32_t* row = cellStart.data() + static_cast<std::size_t>(z) * cols;
        // A row's cells x0..x1 are consecutive, so their points form one run.
        for (std::uint32_t k = row[x0], end = row[x1 + 1]; k < end; ++k)
            visit(sorted[k]);
    }
    int Column(float x) const { return Clamp((x - originX) * invCell, cols); }
    int Row(float z) const { return Clamp((z - originZ) * invCell, rows); }
    static int Clamp(float v, int count) {
        if (!(v >= 0.0f)) return 0; // also NaN
        if (v >= static_cast<float>(count - 1)) return count - 1;
        return static_cast<int>(v);
    }

    float originX = 0, originZ = 0;
    float cell = 1, invCell = 1;
    int cols = 0, rows = 0;
    // Offsets into sorted by cell, row-major, with one more entry at the end: the points of cell c
    // are sorted[cellStart[c] .. cellStart[c + 1]).
    std::vector<std::uint32_t> cellStart;
    std::vector<Point> sorted;
    std::vector<std::uint32_t> cellOf; // per point, during Build
};

} // namespace Engine
