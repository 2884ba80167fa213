#pragma once

#include "engine/render/Mesh.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace App::Desktop {

// The GPU copies of the shapes drawn, indexed: each primitive tessellated once, each custom mesh
// uploaded once (keyed by the mesh object; a mesh that has gone frees its buffers at the next
// Sweep, and a new mesh at the same address is uploaded again). Every vertex array also reads the
// per-instance attributes (locations 2 and up) from the instance buffer given to SetInstanceLayout,
// so one draw call can draw many copies of a shape. Needs the GL context for every call.
class MeshCache {
public:
    struct Buffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int indexCount = 0;
        int vertexCount = 0;
    };
    // Called with a bound vertex array: points its instance attributes at `offset` bytes into the
    // instance buffer.
    using InstanceLayout = void (*)(unsigned instanceBuffer, std::size_t offset);

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Before any Get.
    void SetInstanceLayout(unsigned instanceBuffer, InstanceLayout layout);
    // The buffers of a mesh, uploading it on first use. Never null.
    const Buffers& Get(const std::shared_ptr<const Engine::Mesh>& mesh);
    const Buffers& Get(Engine::PrimitiveType primitive);
    // Frees the buffers of custom meshes nobody holds any more.
    void Sweep();
    void Release();
    std::size_t CustomCount() const { return custom.size(); }
    // Meshes uploaded since the last call.
    int TakeUploads();

private:
    struct Custom {
        std::weak_ptr<const Engine::Mesh> mesh;
        Buffers buffers;
    };
    Buffers Upload(const Engine::Mesh& mesh);
    static void Free(Buffers& buffers);

    std::array<Buffers, 7> primitives{};
    std::unordered_map<const Engine::Mesh*, Custom> custom;
    unsigned instanceBuffer = 0;
    InstanceLayout layout = nullptr;
    int uploads = 0;
};

} // namespace App::Desktop
