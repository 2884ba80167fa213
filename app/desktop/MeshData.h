#pragma once

#include <cstdint>
#include <vector>

namespace App::Desktop {

// Triangles ready for upload: per vertex the position and the unit normal, six floats (x, y, z, nx,
// ny, nz). Without indices every three vertices make a triangle; with them every three indices do.
struct MeshData {
    static constexpr int FloatsPerVertex = 6;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    int VertexCount() const { return static_cast<int>(vertices.size()) / FloatsPerVertex; }
    int IndexCount() const { return static_cast<int>(indices.size()); }
};

} // namespace App::Desktop
