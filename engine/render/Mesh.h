#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

template <typename E> class EnumTable;

// The shapes a mesh can be. Primitives are unit-sized and centred on the origin, as the front-end
// draws them: Box 1×1×1; Sphere of diameter 1; Capsule and Cylinder of diameter 1 and height 2
// along Y; Cone of base diameter 1 and height 1 along Y, base at y = −0.5; Plane 10×10 in XZ;
// Quad 1×1 in XY facing −Z. Custom meshes carry their own vertices and triangles.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Custom };
void EnumNames(EnumTable<PrimitiveType>& t);

// A shared, immutable shape. Primitives carry no vertex list (the front-end tessellates them); a
// custom mesh carries vertices and a triangle index list, checked when it is made. Bounds are exact
// for both (the box around every vertex of a custom mesh).
class Mesh {
public:
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // A custom mesh. Returns nullptr and sets `error` (naming the mesh and the fault) when the index
    // count is not a multiple of three, an index is outside the vertex list, or a vertex is not finite.
    static std::shared_ptr<const Mesh> FromData(std::string name, std::vector<Vector3> vertices,
                                                std::vector<std::uint32_t> indices, std::string& error);

    const std::string& Name() const { return name; }
    PrimitiveType Type() const { return type; }
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    // In the mesh's own space.
    const Bounds& GetBounds() const { return bounds; }

    Mesh(PrimitiveType type, std::string name, std::vector<Vector3> vertices,
         std::vector<std::uint32_t> indices, Bounds bounds);

private:
    PrimitiveType type;
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
};

} // namespace Engine
