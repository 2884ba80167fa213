/*
 * Turns the box colliders under an object into navigation geometry, builds a mesh from it and
 * hands that to the context's navigation world. Awake runs Build once and logs its error. The mesh
 * is a snapshot, so colliders changed later count only after another Build.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/Context.h"
#include "engine/content/FieldTable.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace Engine {

void NavMeshSurface::Awake() {
    if (std::string error = Build(); !error.empty())
        Ctx().log.Error("navigation mesh of '{0}': {1}", GetGameObject().Name(), error);
}

std::string NavMeshSurface::Build() {
    std::vector<BoxCollider*> colliders;
    GetGameObject().GetComponentsInChildren(colliders, false);
    NavMeshGeometry geometry;
    boxes = 0;
    for (BoxCollider* box : colliders) {
        if (box->IsTrigger() || !box->Enabled()) continue;
        if (Rigidbody* body = box->GetGameObject().GetComponentInParent<Rigidbody>();
            body && !body->IsKinematic())
            continue;
        const Transform& t = box->GetTransform();
        // Only the size needs scaling by hand, since TransformPoint places the centre. A mirrored
        // scale may make it negative, which AddBox accepts.
        const Vector3 size = Vector3::Scale(box->Size(), t.LossyScale());
        if (geometry.AddBox(t.TransformPoint(box->Center()), size, t.Rotation())) ++boxes;
    }
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.cellSize = cellSize;
    settings.agentMaxSlope = maxSlope;
    NavMeshBuildResult result = NavMeshBuilder::Build(geometry, settings);
    // Returning before SetMesh leaves the context's previous mesh in use, though the box count is
    // already the new one.
    if (!result) return result.error;
    Ctx().navigation.SetMesh(result.mesh);
    return "";
}

void NavMeshSurface::Fields(FieldTable<NavMeshSurface>& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("maxSlope", &NavMeshSurface::maxSlope);
}

} // namespace Engine
