#pragma once

#include "app/desktop/MeshData.h"
#include "engine/render/Mesh.h"

namespace App::Desktop {

// Turns the engine's shapes into triangles with normals, at the sizes Engine::Mesh states (unit
// primitives centred on the origin). Custom meshes get flat normals, one per triangle, so their
// faceted shapes read clearly without normals in the content. Cost: a few thousand floats per
// primitive; the mesh cache does it once per shape.
class PrimitiveTessellator {
public:
    static MeshData Build(Engine::PrimitiveType type);
    static MeshData Build(const Engine::Mesh& mesh);
    // The same triangles indexed: vertices equal in position and normal are stored once (a sphere's
    // 2,304 vertices become a few hundred). The triangle order is kept.
    static MeshData Indexed(const MeshData& triangles);
};

} // namespace App::Desktop
