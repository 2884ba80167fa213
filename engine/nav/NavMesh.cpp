/*
 * Defines the mesh handle's members beside the include of Impl's definition, because destroying
 * the unique_ptr needs the complete type; the getters read values stored in Impl.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshImpl.h"

namespace Engine {

NavMesh::NavMesh(std::unique_ptr<Impl> implIn) : impl(std::move(implIn)) {}
NavMesh::~NavMesh() = default;

int NavMesh::TileCount() const {
    return impl->tileCount;
}
int NavMesh::PolygonCount() const {
    return impl->polygonCount;
}
Vector3 NavMesh::BoundsMin() const {
    return impl->boundsMin;
}
Vector3 NavMesh::BoundsMax() const {
    return impl->boundsMax;
}
float NavMesh::AgentRadius() const {
    return impl->agentRadius;
}

} // namespace Engine
