#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine {

template <typename T> class FieldTable;

// Draws a static mesh with the renderer's materials, posed by its object's transform.
class MeshRenderer final : public Renderer {
public:
    static void Fields(FieldTable<MeshRenderer>& t);
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> meshIn) : mesh(std::move(meshIn)) {}

    std::shared_ptr<const Mesh> mesh;

    Bounds LocalBounds() const override { return mesh ? mesh->GetBounds() : Bounds(); }
};

} // namespace Engine
