#pragma once

#include "engine/math/Vector3.h"

#include <memory>

namespace Engine {

// A built navigation mesh: convex walkable polygons in one or more tiles, made by NavMeshBuilder
// and handed to NavigationWorld::SetMesh. Immutable once built; one mesh may serve several
// contexts (a test and its rerun, a benchmark's cases). The library's types stay behind Impl.
class NavMesh {
public:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int TileCount() const;
    int PolygonCount() const;
    // World-space bounds of the walkable polygons.
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
    // The agent size the mesh was eroded for: agents wider than this can clip walls.
    float AgentRadius() const;

    Impl& Internal() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
