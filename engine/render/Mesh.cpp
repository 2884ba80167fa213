/*
 * Builds immutable meshes, either one of seven shared primitives or a custom shape made from raw
 * data. Primitives hold just a kind, a name and a box centred on the origin, with empty vertex and
 * index lists. Custom data is checked in order: index count, index range, then finite vertices,
 * with the bounds grown in that last loop. The first failure ends the build with nullptr.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

Mesh::Mesh(PrimitiveType typeIn, std::string nameIn, std::vector<Vector3> verticesIn,
           std::vector<std::uint32_t> indicesIn, Bounds boundsIn)
    : type(typeIn), name(std::move(nameIn)), vertices(std::move(verticesIn)), indices(std::move(indicesIn)),
      bounds(boundsIn) {}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // One shared instance per kind: primitives are immutable.
    static const std::array<std::shared_ptr<const Mesh>, 7> primitives = [] {
        auto make = [](PrimitiveType t, const char* n, Vector3 size) {
            return std::make_shared<const Mesh>(t, n, std::vector<Vector3>{}, std::vector<std::uint32_t>{},
                                                Bounds(Vector3::Zero(), size));
        };
        // Entries must stay in the order of PrimitiveType, since the enum value is the index into
        // this array.
        return std::array<std::shared_ptr<const Mesh>, 7>{
            make(PrimitiveType::Box, "Cube", {1, 1, 1}),
            make(PrimitiveType::Sphere, "Sphere", {1, 1, 1}),
            make(PrimitiveType::Capsule, "Capsule", {1, 2, 1}),
            make(PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}),
            make(PrimitiveType::Cone, "Cone", {1, 1, 1}),
            make(PrimitiveType::Plane, "Plane", {10, 0, 10}),
            make(PrimitiveType::Quad, "Quad", {1, 1, 0}),
        };
    }();
    // Custom has the value 7, one past the last entry, so it gets the box instead of a read
    // outside the array.
    const auto index = static_cast<std::size_t>(type);
    return index < primitives.size() ? primitives[index] : primitives[0];
}

std::shared_ptr<const Mesh> Mesh::FromData(std::string name, std::vector<Vector3> vertices,
                                           std::vector<std::uint32_t> indices, std::string& error) {
    // Empty lists pass the checks and give a mesh with default bounds; `error` is written only on
    // failure.
    if (indices.size() % 3 != 0) {
        error = fmt::format("mesh '{}': {} indices is not a whole number of triangles", name, indices.size());
        return nullptr;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            error = fmt::format("mesh '{}': index {} (at {}) is outside the {} vertices", name, indices[i], i,
                                vertices.size());
            return nullptr;
        }
    }
    Bounds bounds;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = fmt::format("mesh '{}': vertex {} is not finite", name, i);
            return nullptr;
        }
        // Starting from the first vertex keeps the origin out of the box: x values 5 and 7 span 5
        // to 7, not 0 to 7.
        if (i == 0)
            bounds = Bounds(v, Vector3::Zero());
        else
            bounds.Encapsulate(v);
    }
    return std::make_shared<const Mesh>(PrimitiveType::Custom, std::move(name), std::move(vertices),
                                        std::move(indices), bounds);
}

} // namespace Engine
