// Checks the shapes the world renderer draws: every primitive fills exactly the box its engine mesh
// states (so a stand or a character is drawn where the physics and the camera put it), with unit
// normals; custom meshes get one flat normal per triangle, perpendicular to it.
#include "app/desktop/PrimitiveTessellator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using App::Desktop::MeshData;
using App::Desktop::PrimitiveTessellator;
using Engine::PrimitiveType;
using Engine::Vector3;

// Holds no state of its own: GetParam() supplies the primitive, and each TEST_P below runs once
// per type listed in the suite's instantiation.
class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(PrimitiveShapes, FillTheirStatedBoundsWithUnitNormals) {
    const auto mesh = Engine::Mesh::Primitive(GetParam());
    const MeshData data = PrimitiveTessellator::Build(*mesh);
    // Stops here on an empty mesh, since the loop would then leave low and high at their starting
    // values. Build returns a plain triangle list, three vertices in a row per triangle.
    ASSERT_GT(data.VertexCount(), 0);
    ASSERT_EQ(data.VertexCount() % 3, 0);
    // Starts inside out, so the first vertex replaces both corners.
    Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < data.VertexCount(); ++i) {
        // Each vertex is a run of FloatsPerVertex floats: 0 to 2 hold the position, 3 to 5 the
        // normal.
        const float* v = &data.vertices[static_cast<std::size_t>(i) * MeshData::FloatsPerVertex];
        low = Vector3::Min(low, {v[0], v[1], v[2]});
        high = Vector3::Max(high, {v[0], v[1], v[2]});
        EXPECT_NEAR(std::sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5]), 1.0f, 1e-4f) << "vertex " << i;
    }
    const Engine::Bounds& b = mesh->GetBounds();
    // Extents are half sizes. Comparing both corners for near equality fails a shape that is too
    // small as well as one that sticks out.
    const Vector3 wantLow = b.center - b.extents, wantHigh = b.center + b.extents;
    EXPECT_NEAR(low.x, wantLow.x, 1e-4f);
    EXPECT_NEAR(low.y, wantLow.y, 1e-4f);
    EXPECT_NEAR(low.z, wantLow.z, 1e-4f);
    EXPECT_NEAR(high.x, wantHigh.x, 1e-4f);
    EXPECT_NEAR(high.y, wantHigh.y, 1e-4f);
    EXPECT_NEAR(high.z, wantHigh.z, 1e-4f);
}

// Indexing keeps every triangle, corner for corner, and stores each shared vertex once.
TEST_P(PrimitiveShapes, IndexingKeepsTheTrianglesWithFewerVertices) {
    const MeshData triangles = PrimitiveTessellator::Build(GetParam());
    const MeshData indexed = PrimitiveTessellator::Indexed(triangles);
    // One index per unindexed corner, so corner i can be compared directly in both lists.
    ASSERT_EQ(indexed.IndexCount(), triangles.VertexCount());
    for (int i = 0; i < indexed.IndexCount(); ++i) {
        const std::uint32_t index = indexed.indices[static_cast<std::size_t>(i)];
        ASSERT_LT(static_cast<int>(index), indexed.VertexCount());
        // Compares every float exactly, so corners at one position with different normals must
        // stay separate vertices.
        for (int k = 0; k < MeshData::FloatsPerVertex; ++k)
            ASSERT_EQ(indexed.vertices[index * MeshData::FloatsPerVertex + static_cast<std::size_t>(k)],
                      triangles.vertices[static_cast<std::size_t>(i * MeshData::FloatsPerVertex + k)])
                << "corner " << i;
    }
    EXPECT_LT(indexed.VertexCount(), triangles.VertexCount());
    if (GetParam() == PrimitiveType::Sphere) {
        // 2304 vertices are 768 triangles; the limit of 450 asks indexing to keep less than a
        // fifth of them.
        EXPECT_EQ(triangles.VertexCount(), 2304);
        EXPECT_LT(indexed.VertexCount(), 450);
        std::cout << "sphere: " << triangles.VertexCount() << " vertices unindexed, " << indexed.VertexCount()
                  << " indexed" << std::endl;
    }
}

// A primitive type missing from this list is not tested by either TEST_P.
INSTANTIATE_TEST_SUITE_P(Every, PrimitiveShapes,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Plane,
                                           PrimitiveType::Quad));

TEST(CustomMeshShape, GetsOneFlatNormalPerTriangle) {
    std::string error;
    // A tent: two slanted triangles meeting at the ridge.
    auto mesh =
        Engine::Mesh::FromData("tent", {{-1, 0, 0}, {0, 1, 0}, {0, 1, 2}, {1, 0, 0}, {-1, 0, 2}, {1, 0, 2}},
                               {0, 1, 2, 3, 1, 2}, error);
    ASSERT_TRUE(mesh) << error;
    const MeshData data = PrimitiveTessellator::Build(*mesh);
    // Two triangles of three corners: the ridge points 1 and 2 are written out once per triangle,
    // so each copy can carry its own normal.
    ASSERT_EQ(data.VertexCount(), 6);
    for (int t = 0; t < 2; ++t) {
        const float* a = &data.vertices[static_cast<std::size_t>(t * 3) * MeshData::FloatsPerVertex];
        const Vector3 n{a[3], a[4], a[5]};
        for (int k = 1; k < 3; ++k) {
            const float* v = a + k * MeshData::FloatsPerVertex;
            EXPECT_FLOAT_EQ(v[3], n.x);
            EXPECT_FLOAT_EQ(v[4], n.y);
            EXPECT_FLOAT_EQ(v[5], n.z);
            // An edge from corner a has a zero dot product with a perpendicular normal. A zero
            // normal would pass too, but the check on n.y rules it out.
            EXPECT_NEAR(Vector3::Dot(n, Vector3{v[0] - a[0], v[1] - a[1], v[2] - a[2]}), 0.0f, 1e-5f);
        }
        // Both sides slope at 45 degrees. Edges (1,1,0) and (1,1,2) cross to (2,-2,0), so y is
        // -0.707; the other triangle gives (2,2,0) and +0.707, hence fabs.
        EXPECT_NEAR(std::fabs(n.y), std::sqrt(0.5f), 1e-5f);
    }
}

} // namespace
