#pragma once

#include "engine/render/Mesh.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace App::Desktop {

// The GPU copies of the shapes drawn: each primitive tessellated once, each custom mesh uploaded once
// (keyed by the mesh object; a mesh that has gone frees its buffers at the next Sweep, and a new
// mesh at the same address is uploaded again). Needs the GL context for every call.
class MeshCache {
public:
    struct Buffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The buffers of a mesh, uploading it on first use. Never null.
    const Buffers& Get(const std::shared_ptr<const Engine::Mesh>& mesh);
    // Frees the buffers of custom meshes nobody holds any more.
    void Sweep();
    void Release();
    std::size_t CustomCount() const { return custom.size(); }

private:
    struct Custom {
        std::weak_ptr<const Engine::Mesh> mesh;
        Buffers buffers;
    };
    static Buffers Upload(const Engine::Mesh& mesh);
    static void Free(Buffers& buffers);

    std::array<Buffers, 7> primitives{};
    std::unordered_map<const Engine::Mesh*, Custom> custom;
};

} // namespace App::Desktop
