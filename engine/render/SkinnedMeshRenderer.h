#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine {

template <typename T> class FieldTable;

// Draws a mesh deformed by a skeleton (a character's body). The skeleton's pose is the front-end's
// business; the model keeps the mesh, the root bone and the box the deformed mesh stays in.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Fields(FieldTable<SkinnedMeshRenderer>& t);
    std::shared_ptr<const Mesh> sharedMesh;
    // The bone the local bounds follow; the renderer's own transform when empty.
    Handle<Transform> rootBone;
    // The box the animated mesh stays in, in the root bone's space; the mesh's own bounds when unset.
    bool useLocalBounds = false;
    Bounds localBounds;

    Bounds LocalBounds() const override {
        if (useLocalBounds) return localBounds;
        return sharedMesh ? sharedMesh->GetBounds() : Bounds();
    }

protected:
    const Transform& LocalBoundsSpace() const override {
        if (const Transform* bone = rootBone.Get()) return *bone;
        return GetTransform();
    }
};

} // namespace Engine
