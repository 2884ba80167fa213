#pragma once

#include <vector>

namespace App::Desktop {

// Triangles ready for upload, three vertices each, never indexed: per vertex the position and the
// unit normal, six floats (x, y, z, nx, ny, nz).
struct MeshData {
    static constexpr int FloatsPerVertex = 6;
    std::vector<float> vertices;

    int VertexCount() const { return static_cast<int>(vertices.size()) / FloatsPerVertex; }
};

} // namespace App::Desktop
