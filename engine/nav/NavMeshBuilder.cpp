/*
 * Turns level triangles into a navigation mesh, using Recast to make polygons and Detour to pack
 * them. Build checks the geometry and settings, lays out one tile or a grid of tiles, and runs
 * BuildTile on each; the packed tiles then go into one Detour mesh. The tile blocks are raw memory
 * owned by Build until the mesh accepts them, so each failure after the first tile has to release
 * them. The polygon bounds are gathered across the tiles as they are built. A failure returns
 * early with a message in the result and no mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavMeshImpl.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <vector>

namespace Engine {

namespace {

// Cells of one tile's grid. The heightfield keeps a pointer per cell, so 4M cells is 32 MB before
// any span; beyond that a level needs a coarser cell or tiles.
constexpr long long MaxCellsPerTile = 2048LL * 2048LL;
// Detour's 32-bit polygon references leave 22 bits for the tile and polygon numbers (10 for salt).
constexpr int MaxTileAndPolygonBits = 22;
// The poly mesh stores vertex indices as 16-bit values, one reserved.
constexpr int MaxVerticesPerTile = 0xfffe;

// Keeps the builder's first error line, which names the failing stage.
class CapturingContext final : public rcContext {
public:
    // Passing true turns logging on; with it off, rcContext drops messages before they reach doLog
    // and firstError would stay empty.
    CapturingContext() : rcContext(true) {}
    std::string firstError;

protected:
    // A failing stage can log further errors as it unwinds, so only the first is kept. The text is
    // copied by its length, as msg is valid only during the call.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// Recast objects come from its own allocator and must go back through the matching rcFree
// function. Holding them in unique_ptrs with these deleters lets BuildTile return early at any
// stage without a leak.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// One packed tile, without a destructor: copying it copies the pointer, and whoever holds it last
// must call dtFree or pass it to the mesh. Null data means the tile had nothing walkable.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Smallest number of bits that can number `value` items: 1 gives 0, 5 gives 3, 8 gives 3. Callers
// pass positive counts.
int CeilLog2(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value)
        ++bits;
    return bits;
}

bool Finite(float v) {
    return std::isfinite(v);
}

// Builds one tile; returns false with an error, or true with empty data when nothing is walkable.
bool BuildTile(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris,
               const float* tileMin, const float* tileMax, int tileX, int tileY, int borderCells,
               TileData& out, Vector3& polyMin, Vector3& polyMax, std::string& error) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole cells, rounded so that the agent is never given more room than it has:
    // height and radius go up, climb goes down. With cellHeight 0.25, a height of 1.9 is 7.6 and
    // becomes 8 cells, while a climb of 0.9 is 3.6 and becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region settings are side lengths in cells, but Recast wants areas, hence the squares: a size
    // of 8 means 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = s.maxVertsPerPolygon;
    // The sample distance is given in cells; below 0.9 it becomes 0, which turns off the extra
    // height samples.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    cfg.borderSize = borderCells;
    rcVcopy(cfg.bmin, tileMin);
    rcVcopy(cfg.bmax, tileMax);
    // The grid grows by the border on x and z only, so erosion and regions near the tile's edge
    // see the ground beyond it. With 5 border cells of 0.25 each side moves out by 1.25 units.
    cfg.bmin[0] -= static_cast<float>(borderCells) * cfg.cs;
    cfg.bmin[2] -= static_cast<float>(borderCells) * cfg.cs;
    cfg.bmax[0] += static_cast<float>(borderCells) * cfg.cs;
    cfg.bmax[2] += static_cast<float>(borderCells) * cfg.cs;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // rcCalcGridSize rounds to the nearest cell, so an extent below half a cell would give a grid
    // of zero width.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    // The product is taken in 64 bits, since two large int dimensions could overflow before the
    // comparison. Exactly 2048 x 2048 still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > MaxCellsPerTile) {
        error = fmt::format(
            "a tile grid of {0} x {1} cells is too large (limit {2} cells); raise cellSize or set a "
            "smaller tileSize",
            cfg.width, cfg.height, MaxCellsPerTile);
        return false;
    }

    // Only the triangles whose footprint touches this tile (with its border).
    std::vector<int> local;
    const int triCount = static_cast<int>(tris.size() / 3);
    for (int t = 0; t < triCount; ++t) {
        float mnx = std::numeric_limits<float>::max(), mxx = -mnx, mnz = mnx, mxz = -mnx;
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<std::size_t>(tris[static_cast<std::size_t>(t * 3 + k)]) * 3];
            mnx = std::min(mnx, v[0]);
            mxx = std::max(mxx, v[0]);
            mnz = std::min(mnz, v[2]);
            mxz = std::max(mxz, v[2]);
        }
        // The comparisons are strict, so a triangle that only touches the edge is kept. Height is
        // not tested, because a tile covers the full vertical range.
        if (mxx < cfg.bmin[0] || mnx > cfg.bmax[0] || mxz < cfg.bmin[2] || mnz > cfg.bmax[2]) continue;
        // The copied indices still point into the full vertex array, which is why nverts below
        // counts all vertices and not just those used here.
        local.insert(local.end(), tris.begin() + t * 3, tris.begin() + t * 3 + 3);
    }
    // Nothing lies over this tile. That is a success with null data, and Build skips such a tile.
    if (local.empty()) return true;

    CapturingContext ctx;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(local.size() / 3);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the heightfield";
        return false;
    }
    // Area 0 is unwalkable. The next call marks only triangles within the slope limit; the others
    // keep 0 but are still rasterised, so steep faces and walls block the agent.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, local.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, local.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        error = "rasterising failed: " + ctx.firstError;
        return false;
    }
    // The order matters: this filter makes low obstacles within the climb height walkable, and
    // would undo the ledge filter's work if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "compacting the heightfield failed: " + ctx.firstError;
        return false;
    }
    // The compact field holds everything the later stages need, so the heightfield is released now
    // to lower peak memory.
    solid.reset();
    // Each step works on the previous one's result: erosion shrinks the walkable area by the
    // agent's radius, the distance field measures what remains, and the regions grow from those
    // distances. The || chain keeps that order and stops at the first failure.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "partitioning the walkable area failed: " + ctx.firstError;
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "tracing outlines failed: " + ctx.firstError;
        return false;
    }
    // All ground was filtered or eroded away, for example a ledge narrower than the agent. This
    // too is an empty tile, not an error.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "making polygons failed: " + ctx.firstError;
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // The detail mesh samples heights from the compact field, so chf has to live until here.
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "building the height detail failed: " + ctx.firstError;
        return false;
    }
    if (pmesh->npolys == 0) return true;
    if (pmesh->nverts > MaxVerticesPerTile) {
        error = fmt::format("a tile has {0} vertices (limit {1}); set a smaller tileSize", pmesh->nverts,
                            MaxVerticesPerTile);
        return false;
    }
    // Every walkable polygon gets flag 1: the query filters include all flags, so every area counts.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    for (int i = 0; i < pmesh->nverts; ++i) {
        // Vertices are whole cell steps from the mesh's corner. With cs 0.25 and ch 0.5, (10, 3,
        // 4) lies at an offset of (2.5, 1.5, 1). Recast has already taken the border out of that
        // corner.
        const unsigned short* v = &pmesh->verts[i * 3];
        const Vector3 p{pmesh->bmin[0] + v[0] * pmesh->cs, pmesh->bmin[1] + v[1] * pmesh->ch,
                        pmesh->bmin[2] + v[2] * pmesh->cs};
        polyMin = Vector3::Min(polyMin, p);
        polyMax = Vector3::Max(polyMax, p);
    }

    // These fields only point into pmesh and dmesh. dtCreateNavMeshData copies them into one
    // block, so both can be freed on return.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, so the settings are passed here and not the
    // rounded cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // The bounds come from pmesh, not cfg, whose box still includes the border; neighbouring tiles
    // must meet at their true edges to be linked.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success out.data is a block from Detour's allocator and belongs to the caller.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = "packing the tile failed";
        return false;
    }
    out.polygons = pmesh->npolys;
    return true;
}

} // namespace

// Returns the first problem found, or an empty string when the settings can be used. Later code
// divides by the cell sizes and relies on these ranges without testing them again.
std::string NavMeshBuilder::ValidateSettings(const NavMeshBuildSettings& s) {
    const float values[] = {s.cellSize,
                            s.cellHeight,
                            s.agentRadius,
                            s.agentHeight,
                            s.agentMaxClimb,
                            s.agentMaxSlope,
                            s.tileSize,
                            s.regionMinSize,
                            s.regionMergeSize,
                            s.edgeMaxLength,
                            s.edgeMaxError,
                            s.detailSampleDistance,
                            s.detailSampleMaxError};
    // This has to come first: NaN makes every comparison below false and would slip through the
    // range checks.
    for (float v : values)
        if (!Finite(v)) return "a navigation build setting is not a finite number";
    if (s.cellSize < 0.01f) return fmt::format("cellSize {0} is too small (at least 0.01)", s.cellSize);
    if (s.cellHeight < 0.01f) return fmt::format("cellHeight {0} is too small (at least 0.01)", s.cellHeight);
    if (s.agentRadius < 0) return fmt::format("agentRadius {0} is negative", s.agentRadius);
    // At least three cells of headroom is the least Recast accepts for the walkable height; a
    // cellHeight of 0.25 needs an agent of 0.75 or more.
    if (s.agentHeight < 3 * s.cellHeight)
        return fmt::format("agentHeight {0} must be at least three cellHeights ({1})", s.agentHeight,
                           3 * s.cellHeight);
    if (s.agentMaxClimb < 0) return fmt::format("agentMaxClimb {0} is negative", s.agentMaxClimb);
    if (s.agentMaxSlope < 0 || s.agentMaxSlope >= 90)
        return fmt::format("agentMaxSlope {0} is outside [0, 90)", s.agentMaxSlope);
    // Zero is let through as the single-tile choice; a negative size fails the second test and is
    // reported.
    if (s.tileSize != 0 && s.tileSize < 8 * s.cellSize)
        return fmt::format("tileSize {0} must be 0 (one tile) or at least eight cells ({1})", s.tileSize,
                           8 * s.cellSize);
    // Detour's polygon record has a fixed array of DT_VERTS_PER_POLYGON vertices, so a larger
    // polygon could not be stored.
    if (s.maxVertsPerPolygon < 3 || s.maxVertsPerPolygon > DT_VERTS_PER_POLYGON)
        return fmt::format("maxVertsPerPolygon {0} is outside 3..{1}", s.maxVertsPerPolygon,
                           DT_VERTS_PER_POLYGON);
    if (s.regionMinSize < 0 || s.regionMergeSize < 0 || s.edgeMaxLength < 0 || s.edgeMaxError < 0 ||
        s.detailSampleDistance < 0 || s.detailSampleMaxError < 0)
        return "region, edge and detail settings must not be negative";
    return {};
}

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    NavMeshBuildResult result;
    if (!geometry.Errors().empty()) {
        result.error = "bad navigation geometry: " + geometry.Errors().front();
        return result;
    }
    if (std::string bad = ValidateSettings(s); !bad.empty()) {
        result.error = "bad navigation build settings: " + bad;
        return result;
    }
    if (geometry.Empty()) {
        result.error = "the geometry gives no navigation mesh: it has no triangles";
        return result;
    }
    // Recast reads vertices as a flat array of x, y, z floats.
    std::vector<float> verts;
    verts.reserve(geometry.Vertices().size() * 3);
    for (const Vector3& v : geometry.Vertices())
        verts.insert(verts.end(), {v.x, v.y, v.z});
    const std::vector<int>& tris = geometry.Indices();
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), static_cast<int>(geometry.Vertices().size()), bmin, bmax);

    // Tile layout: one tile over everything, or square tiles of whole cells with a border wide
    // enough for the erosion and region building to see across tile edges.
    const bool tiled = s.tileSize > 0;
    int tileCells = 0, tilesX = 1, tilesZ = 1, border = 0;
    // For a single tile the side is the longer ground extent, so the square covers the whole
    // level; the cellSize floor keeps it above zero.
    float tileWorld = std::max({bmax[0] - bmin[0], bmax[2] - bmin[2], s.cellSize});
    if (tiled) {
        // The tile is cut to whole cells so that neighbours share grid lines: tileSize 10 with
        // cellSize 0.3 gives 33 cells, or 9.9 units. The floor of 8 covers a division that lands
        // just under it.
        tileCells = std::max(8, static_cast<int>(s.tileSize / s.cellSize));
        tileWorld = static_cast<float>(tileCells) * s.cellSize;
        const double tx = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorld);
        const double tz = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorld);
        // The counts stay in double until this limit has passed, so a huge level cannot overflow
        // the int casts below.
        if (tx * tz > static_cast<double>(1 << 16)) {
            result.error =
                fmt::format("the level needs {0} x {1} tiles (limit 65536); raise tileSize", tx, tz);
            return result;
        }
        tilesX = std::max(1, static_cast<int>(tx));
        tilesZ = std::max(1, static_cast<int>(tz));
        // Radius 0.5 with cellSize 0.3 erodes 2 cells, and 3 more make a border of 5.
        border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    }

    std::vector<TileData> built;
    // For failures before the tiles are handed to the mesh; once addTile has taken a block,
    // calling this would free it twice.
    auto freeBuilt = [&] {
        for (TileData& t : built)
            dtFree(t.data);
        built.clear();
    };
    const float inf = std::numeric_limits<float>::max();
    // The box starts inside out, so the first vertex sets both corners.
    Vector3 polyMin{inf, inf, inf}, polyMax{-inf, -inf, -inf};
    int maxPolysPerTile = 1;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            float tmin[3] = {bmin[0], bmin[1], bmin[2]}, tmax[3] = {bmax[0], bmax[1], bmax[2]};
            if (tiled) {
                // Each corner is computed from the level's origin, not added up tile by tile, so
                // rounding does not build up. The last tile may reach past the level: 25 units in
                // tiles of 10 end at 30.
                tmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld;
                tmin[2] = bmin[2] + static_cast<float>(tz) * tileWorld;
                tmax[0] = tmin[0] + tileWorld;
                tmax[2] = tmin[2] + tileWorld;
            }
            TileData tile;
            std::string error;
            if (!BuildTile(s, verts, tris, tmin, tmax, tx, tz, border, tile, polyMin, polyMax, error)) {
                freeBuilt();
                result.error = tiled ? fmt::format("navigation tile ({0}, {1}): {2}", tx, tz, error)
                                     : "navigation mesh: " + error;
                return result;
            }
            // Empty tiles are left out and use no reference bits; the others keep their grid
            // position in tx and tz, so gaps do no harm.
            if (tile.data) {
                built.push_back(tile);
                maxPolysPerTile = std::max(maxPolysPerTile, tile.polygons);
            }
        }
    }
    if (built.empty()) {
        result.error = fmt::format("the geometry gives no navigation mesh: none of its {0} triangles leaves "
                                   "walkable ground for an agent of "
                                   "radius {1} and height {2} (slope up to {3} degrees); check that the "
                                   "ground faces up and is wider than "
                                   "the agent",
                                   geometry.TriangleCount(), s.agentRadius, s.agentHeight, s.agentMaxSlope);
        return result;
    }
    // Tile and polygon numbers share one reference. 5 tiles need 3 bits and up to 300 polygons
    // need 9, so 12 of the 22 are used.
    const int tileBits = CeilLog2(static_cast<unsigned>(built.size()));
    const int polyBits = CeilLog2(static_cast<unsigned>(maxPolysPerTile));
    if (tileBits + polyBits > MaxTileAndPolygonBits) {
        freeBuilt();
        result.error =
            fmt::format("{0} tiles of up to {1} polygons exceed the mesh's reference space; change tileSize",
                        built.size(), maxPolysPerTile);
        return result;
    }

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Detour finds a position's tile from its offset to orig divided by the tile size, so both
    // must match the layout used above.
    rcVcopy(params.orig, bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    // Capacities are rounded up to powers of two to match the bits counted: 5 tiles get room for
    // 8.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        freeBuilt();
        result.error = "navigation mesh: could not allocate the tiles";
        return result;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        // With DT_TILE_FREE_DATA the mesh owns and frees a block once it is added. A failed call
        // leaves the block with the caller, so the loop below frees from i on and leaves the
        // earlier ones to the mesh.
        if (dtStatusFailed(
                impl->mesh->addTile(built[i].data, built[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
            for (std::size_t j = i; j < built.size(); ++j)
                dtFree(built[j].data);
            result.error = "navigation mesh: a tile could not be added";
            return result;
        }
        impl->polygonCount += built[i].polygons;
    }
    impl->tileCount = static_cast<int>(built.size());
    // These bounds enclose the polygons' vertices, not the input geometry, so walls and eroded
    // margins do not widen them.
    impl->boundsMin = polyMin;
    impl->boundsMax = polyMax;
    impl->agentRadius = s.agentRadius;
    result.mesh = std::make_shared<NavMesh>(std::move(impl));
    return result;
}

} // namespace Engine
