#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

#include <string>

namespace Engine {

template <typename T> class FieldTable;

// The walkable ground of a level: when the scene starts, the solid box colliders of this object and
// its children (ground, path pieces, ramps) are turned into a navigation mesh, which becomes the
// context's mesh. Triggers and colliders on moving bodies are left out. A build that gives no mesh
// logs its error naming the object; agents then wait off the mesh.
class NavMeshSurface final : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float cellSize = 0.3f;
    float maxSlope = 45.0f;

    void Awake() override;
    // Builds again from the colliders as they are now; returns the error, empty on success.
    std::string Build();
    int BoxCount() const { return boxes; }

    static void Fields(FieldTable<NavMeshSurface>& t);

private:
    int boxes = 0;
};

} // namespace Engine
