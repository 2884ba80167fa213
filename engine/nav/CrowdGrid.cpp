#include "engine/nav/CrowdGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CrowdGrid::Build(const std::vector<Point>& points, float cellSize) {
    const std::size_t n = points.size();
    cols = rows = 0;
    sorted.resize(n);
    if (n == 0) return;

    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    for (const Point& p : points) {
        if (std::isfinite(p.x)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
        if (std::isfinite(p.z)) {
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    if (!(minX <= maxX)) minX = maxX = 0;
    if (!(minZ <= maxZ)) minZ = maxZ = 0;
    originX = minX;
    originZ = minZ;

    // Cells no smaller than asked, and no more of them than 4 per point (a crowd spread thinly over a
    // huge area gets coarser cells instead of a huge, empty grid).
    const double spanX = static_cast<double>(maxX) - minX, spanZ = static_cast<double>(maxZ) - minZ;
    const double maxCells = 4.0 * static_cast<double>(std::max<std::size_t>(n, 16));
    double side = std::isfinite(cellSize) && cellSize > 0 ? cellSize : 1.0;
    auto count = [&](double s) { return (std::floor(spanX / s) + 1) * (std::floor(spanZ / s) + 1); };
    if (count(side) > maxCells) side = std::max(side, std::sqrt(spanX * spanZ / maxCells));
    while (count(side) > maxCells)
        side *= 1.25;
    cell = static_cast<float>(side);
    invCell = 1.0f / cell;
    cols = static_cast<int>(std::floor(spanX / side)) + 1;
    rows = static_cast<int>(std::floor(spanZ / side)) + 1;

    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    cellStart.assign(cells + 1, 0);
    cellOf.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::uint32_t>(Row(points[i].z) * cols + Column(points[i].x));
        cellOf[i] = c;
        ++cellStart[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        cellStart[c + 1] += cellStart[c];
    // Stable placement: each cell's points keep their given order. cellStart[c] serves as the cell's
    // write cursor and ends up at the start of cell c + 1, so it is shifted back afterwards.
    for (std::size_t i = 0; i < n; ++i)
        sorted[cellStart[cellOf[i]]++] = points[i];
    for (std::size_t c = cells; c > 0; --c)
        cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;
}

} // namespace Engine
