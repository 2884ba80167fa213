/*
 * Get looks up a shape's slot and calls Upload only when the slot is empty, which a vao of 0
 * marks. Free puts a slot back into that state, so it can be filled again later. The instance
 * layout is recorded in each vertex array during its upload, so a layout set afterwards does not
 * reach shapes already uploaded.
 */
#include "app/desktop/MeshCache.h"

#include "app/desktop/Gl.h"
#include "app/desktop/PrimitiveTessellator.h"

namespace App::Desktop {

MeshCache::~MeshCache() {
    Release();
}

void MeshCache::SetInstanceLayout(unsigned buffer, InstanceLayout instanceLayout) {
    instanceBuffer = buffer;
    layout = instanceLayout;
}

// Tessellates the mesh, merges its equal vertices and records the whole attribute setup in a new
// vertex array.
MeshCache::Buffers MeshCache::Upload(const Engine::Mesh& mesh) {
    const MeshData data = PrimitiveTessellator::Indexed(PrimitiveTessellator::Build(mesh));
    Buffers b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // Six floats make a stride of 24 bytes, with the normal starting at byte 12.
    const GLsizei stride = MeshData::FloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    // The index buffer binding is part of the vertex array's state, so it is made while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    if (layout) layout(instanceBuffer, 0);
    glBindVertexArray(0);
    b.vertexCount = data.VertexCount();
    b.indexCount = data.IndexCount();
    ++uploads;
    return b;
}

// Clearing the struct makes a second Free of the same slot do nothing.
void MeshCache::Free(Buffers& b) {
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    b = {};
}

const MeshCache::Buffers& MeshCache::Get(Engine::PrimitiveType primitive) {
    const auto type = static_cast<std::size_t>(primitive);
    Buffers& b = primitives[type < primitives.size() ? type : 0];
    if (!b.vao) b = Upload(*Engine::Mesh::Primitive(primitive));
    return b;
}

const MeshCache::Buffers& MeshCache::Get(const std::shared_ptr<const Engine::Mesh>& mesh) {
    const auto type = static_cast<std::size_t>(mesh->Type());
    // Meshes of a primitive type share the slot used by the other Get, so the shape is uploaded
    // once for both.
    if (mesh->Type() != Engine::PrimitiveType::Custom && type < primitives.size()) {
        Buffers& b = primitives[type];
        if (!b.vao) b = Upload(*mesh);
        return b;
    }
    auto [it, added] = custom.try_emplace(mesh.get());
    Custom& entry = it->second;
    // The freed slot has vao 0 again, so the next test uploads the new mesh.
    if (!added && entry.mesh.lock() != mesh) Free(entry.buffers); // the address was reused
    if (!entry.buffers.vao) {
        entry.mesh = mesh;
        entry.buffers = Upload(*mesh);
    }
    return entry.buffers;
}

int MeshCache::TakeUploads() {
    const int n = uploads;
    uploads = 0;
    return n;
}

void MeshCache::Sweep() {
    for (auto it = custom.begin(); it != custom.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.buffers);
            it = custom.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Release() {
    for (Buffers& b : primitives)
        Free(b);
    for (auto& [key, entry] : custom)
        Free(entry.buffers);
    custom.clear();
}

} // namespace App::Desktop
